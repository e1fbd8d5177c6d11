#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/framework/ViewBase.h"
#include "game/screens/LevelSlot.h"

namespace game {

// The screen between the main menu and the board: one slot per level of the
// level list in a horizontal scroll view, the selected level's details, a music
// preview of the selected level, and the way into the board.
class LevelSelectView : public ViewBase {
 public:
  engine::Ref<engine::Button> settingsButton;
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::Image> previewImage;
  engine::Ref<engine::Image> completedImage;
  engine::Ref<engine::Text> levelNumberText;
  engine::Ref<engine::Text> pieceCountText;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Button> playButton;
  engine::Ref<engine::GameObject> levelContent;
  engine::Ref<engine::ScrollRect> levelScroll;

  // Slot i shows entry i of GameState::levels.
  std::vector<std::unique_ptr<LevelSlot>> slots;
  LevelSlot* selectedSlot = nullptr;  // once set, never cleared
  float musicDelay = 0;               // seconds to the music preview; none pending at 0 or less
  std::string pendingMusic;           // the level key whose music the preview starts

  static constexpr float SlotWidth = 330;
  static constexpr float SlotRowHeight = 400;
  static constexpr float MusicPreviewDelay = 0.01f;

  void OnRegister() override;
  void OnInit() override;
  void OnOpen() override;
  void OnTick(float dt) override;

  // Appends the level list's definitions to GameState::levels; a fault ends the
  // reading with one warning and keeps what was read before it.
  static void LoadLevelList();
  void BuildSlots();
  void Refresh();
  // The row's horizontal normalised position that shows slot j of n: the chosen
  // slot in the middle of the nine shown, unclamped; 0 for a row of exactly nine.
  static float ScrollPosition(int j, int n);
  void Select(LevelSlot* slot, bool play);
  void ShowDetails();
  void OnSettingsClicked();
  void OnBackClicked();
  void OnPlayClicked();

  const std::vector<Binding>& GetBindings() const override;

 private:
  void StartSelectedLevel();
  void WarnAboutMissingAssets(const LevelSlot& slot) const;
  // The detail pictures' art from the prefab, shown for a level without its own.
  std::shared_ptr<engine::Sprite> previewArt_, completedArt_;
};

}  // namespace game
