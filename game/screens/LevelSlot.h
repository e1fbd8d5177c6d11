#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ViewBinder.h"
#include "game/levels/LevelDefinition.h"
#include "game/services/PlayerSaveData.h"

namespace game {

// One entry of the level-select row: owns a slot prefab instance, shows one
// level, decides from the save data whether it is selectable (1), locked (2) or
// completed (3), and reports clicks to the level-select screen.
class LevelSlot : public Bindable {
 public:
  static constexpr int Selectable = 1;
  static constexpr int Locked = 2;
  static constexpr int Completed = 3;

  // Parts of the prefab, shown and hidden by their objects' active state.
  engine::Ref<engine::Image> completedSelectedImage;
  engine::Ref<engine::Component> openSelectedMark;
  engine::Ref<engine::Component> unfinishedCover;
  engine::Ref<engine::Image> completedImage;
  engine::Ref<engine::Component> lockMark;
  engine::Ref<engine::Component> openMark;
  engine::Ref<engine::Component> selectionFrame;
  engine::Ref<engine::Button> slotButton;
  // The level's slot picture beneath the state parts, in every state (the cover
  // veils it while the level is unfinished); and the time of its last completion. Optional: a prefab without them shows the parts above only.
  engine::Ref<engine::Image> levelPicture;
  engine::Ref<engine::Text> timeLabel;

  engine::Ref<engine::GameObject> slotObject;
  int state = 0;  // 0 only before the first Refresh
  std::optional<LevelDefinition> definition;
  std::shared_ptr<LevelProgressRecord> progress;  // the save data's own record, or none

  void Init(engine::GameObject* obj);
  // Stores the level and loads its pictures; a picture the package lacks keeps the
  // prefab's own art (the locked look) and is named in missingPictures.
  void SetData(const LevelDefinition& def);
  void Refresh();
  void SetSelected(const LevelSlot* selected);
  void OnClicked();
  static bool IsCompleted(int levelId);

  std::vector<std::string> missingPictures;  // locations, as of the last SetData

  const std::vector<Binding>& GetBindings() const override;

 private:
  std::shared_ptr<engine::Sprite> LoadPicture(const std::string& location);
  // Each image's sprite from the prefab, kept at Init.
  std::array<std::shared_ptr<engine::Sprite>, 3> prefabArt_;
};

}  // namespace game
