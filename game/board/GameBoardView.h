#pragma once
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/ViewBase.h"
#include "game/levels/LevelLayoutData.h"

namespace game {

class PuzzlePiece;

// The screen on which a level is played. Each opening starts the level that
// GameState::currentLevel names: its layout is read, one home piece per layout
// piece and one loose piece per piece to place are built, saved progress is
// restored and the loose pieces still to place fly out. Play reads the mouse
// and keys by polling in the per-frame hooks.
class GameBoardView : public ViewBase {
 public:
  // The board, once it was first opened.
  static GameBoardView* Instance;

  // Bound by name from the prefab.
  engine::Ref<engine::GameObject> boardArea;    // parent of the home pieces
  engine::Ref<engine::GameObject> scatterArea;  // parent of the loose pieces, same local frame
  engine::Ref<engine::GameObject> infoPanel;
  engine::Ref<engine::Button> settingsButton;
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::Text> countText;
  engine::Ref<engine::RectTransform> initiallyHidden;
  engine::Ref<engine::Text> timerText;
  engine::Ref<engine::Text> levelNameText;  // in the information panel

  std::vector<PuzzlePiece*> boardPieces;  // home pieces, in layout order
  std::vector<PuzzlePiece*> loosePieces;  // one per piece of kind 1, in layout order
  // None when the level could not be read: the board stays empty.
  std::unique_ptr<LevelLayoutData> layout;
  bool finished = false;
  float elapsed = 0;  // the clock, seconds
  bool pausedBySettings = false;
  bool panelShown = true;
  float bannerTime = 3.0f;
  bool leftButtonDown = false;
  engine::Vector3 grabPoint;
  bool rightButtonDown = false;
  PuzzlePiece* heldPiece = nullptr;
  PuzzlePiece* rightClickPiece = nullptr;

  // Window pixels per canvas unit: min(width / 3840, height / 2160).
  static float CanvasScale();

  ~GameBoardView() override;

  void OnRegister() override;
  void OnInit() override;
  void OnOpen() override;
  void OnTick(float dt) override;
  void OnFrameUpdate(float dt) override;

  void OnSettingsClicked();
  void OnBackClicked();

  void LoadLevel();
  void ClearPieces();
  void BuildPieces();
  void RestoreProgress();
  void SpawnPieces(int count);
  std::vector<engine::Vector3> PickScatterTargets(int count) const;
  std::vector<engine::Vector3> CopySlots() const;
  void UpdateProgress();
  void ScheduleHintPopup();
  static void ShowFirstPlayHint();

  void Restart();
  void RevealHintPieces();
  static PuzzlePiece* FindPieceByIndex(const std::vector<PuzzlePiece*>& pieces, int index);

  void HandlePointer();
  void HandleRotateClick();
  void FollowPointer();
  PuzzlePiece* PickPieceAt(engine::Vector2 screenPoint, bool includePlaced) const;
  void MarkPlaced(PuzzlePiece* loosePiece);

  const std::vector<Binding>& GetBindings() const override;

 private:
  void ShowPanel(bool shown);
  // The layout of the current level, or none with one warning.
  std::unique_ptr<LevelLayoutData> ReadLayout() const;
};

}  // namespace game
