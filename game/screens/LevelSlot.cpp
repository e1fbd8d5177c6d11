/*
 * Works out how one entry of the level row looks and reacts, from its level definition and the
 * save data. Init binds the prefab's parts and keeps their art, SetData stores the level and its
 * pictures, Refresh derives the state, and SetSelected lays the selection over that state. The
 * order matters: SetData and SetSelected rely on what Init bound, and SetSelected reads the state
 * that Refresh last set. Refresh draws the unselected look and leaves the selection parts alone,
 * so a selected slot needs SetSelected again after it.
 */
#include "game/screens/LevelSlot.h"

#include <string_view>

#include "engine/Debug.h"
#include "game/GameConstants.h"
#include "game/framework/ViewManager.h"
#include "game/screens/LevelSelectView.h"
#include "game/services/AssetCache.h"
#include "game/services/AudioManager.h"
#include "game/services/SaveManager.h"
#include "game/widgets/TimeFormatter.h"
#include "json/Culture.h"
#include "json/JsonException.h"

namespace game {
namespace {
template <class T>
void Show(const engine::Ref<T>& part, bool active) {
  // A prefab may lack a part; its empty reference is passed over, so callers need no checks of
  // their own.
  if (part) part->gameObject()->SetActive(active);
}

// Calls visit with each comma-separated part read as an id until it answers true;
// a part that is not an integer is passed over. Answers whether one did.
template <class Visit>
bool AnyPrerequisite(std::string_view list, Visit visit) {
  // For "4,x,0" the visitor gets 4, the part "x" throws and is skipped, and 0 is visited next. An
  // empty list still makes one pass, with one empty part.
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    // With "12,5" the first pass finds the comma at 2 and takes two characters from 0; the second
    // starts at 3, finds no comma and takes the rest.
    const std::string_view part = list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    try {
      if (visit(json::ParseInt32(part))) return true;
    } catch (const json::JsonException&) {
      // not an id: it unlocks nothing
    }
    if (comma == std::string_view::npos) return false;
    // After a trailing comma, start equals the list's length, which substr accepts and answers
    // with an empty part.
    start = comma + 1;
  }
}
}  // namespace

const std::vector<Binding>& LevelSlot::GetBindings() const {
  static const auto list = BindingList<LevelSlot>()
                               .Add("completedSelectedImage", &LevelSlot::completedSelectedImage)
                               .Add("openSelectedMark", &LevelSlot::openSelectedMark)
                               .Add("unfinishedCover", &LevelSlot::unfinishedCover)
                               .Add("completedImage", &LevelSlot::completedImage)
                               .Add("lockMark", &LevelSlot::lockMark)
                               .Add("openMark", &LevelSlot::openMark)
                               .Add("selectionFrame", &LevelSlot::selectionFrame)
                               .Add("slotButton", &LevelSlot::slotButton)
                               .Add("levelPicture", &LevelSlot::levelPicture)
                               .Add("timeLabel", &LevelSlot::timeLabel)
                               .entries();
  return list;
}

void LevelSlot::Init(engine::GameObject* obj) {
  slotObject = obj;
  ViewBinder::AutoBind(*this, obj);
  // The listener keeps this pointer, so the slot must stay at its address for as long as the
  // button can fire.
  if (slotButton) slotButton->onClick.AddListener([this] { OnClicked(); });
  const engine::Image* images[3] = {completedImage.get(), completedSelectedImage.get(), levelPicture.get()};
  // Taken before SetData replaces the sprites. The order of the three images must match the array
  // in SetData, which falls back by the same index.
  for (std::size_t i = 0; i < 3; ++i) prefabArt_[i] = images[i] ? images[i]->sprite : nullptr;
}

std::shared_ptr<engine::Sprite> LevelSlot::LoadPicture(const std::string& location) {
  std::shared_ptr<engine::Sprite> sprite = AssetCache::GetSprite(location);
  if (!sprite) missingPictures.push_back(location);
  return sprite;
}

void LevelSlot::SetData(const LevelDefinition& def) {
  definition = def;
  // The list describes one level only, so names from an earlier SetData are dropped before the
  // loads below add theirs.
  missingPictures.clear();
  const std::string base = std::string(GameConstants::LevelSpritePrefix) + def.levelKey;
  const auto completed = LoadPicture(base + std::string(GameConstants::SlotCompletedSpriteSuffix));
  const auto completedSelected = LoadPicture(base + std::string(GameConstants::SlotCompletedSelectedSpriteSuffix));
  // A picture the package lacks keeps the prefab's own art rather than a blank.
  engine::Image* images[3] = {completedImage.get(), completedSelectedImage.get(), levelPicture.get()};
  // The completed picture serves twice, as the completed image and as the level picture. It is
  // loaded once, so a miss is also named once.
  const std::shared_ptr<engine::Sprite> sprites[3] = {completed, completedSelected, completed};
  for (std::size_t i = 0; i < 3; ++i) {
    // Falling back to the prefab's art, not to the current sprite, keeps a reused slot from
    // showing the previous level's picture.
    if (images[i]) images[i]->sprite = sprites[i] ? sprites[i] : prefabArt_[i];
  }
}

void LevelSlot::Refresh() {
  if (!definition) return;
  progress = SaveManager::GetRecord(definition->levelId);
  // An existing record opens the level whatever its prerequisites say; they count only for a level
  // without one.
  if (progress) {
    state = progress->completed ? Completed : Selectable;
  } else {
    // Unlocked by the id 0 or by any completed level of the list.
    const bool open = AnyPrerequisite(definition->prerequisites, [](int id) { return id == 0 || IsCompleted(id); });
    // With prerequisites "3,5" and only level 5 completed the level is Selectable; with neither
    // completed it is Locked.
    state = open ? Selectable : Locked;
  }
  switch (state) {
    case Selectable:
      // The cases set the same four parts, so a slot can go from one state to another without
      // leftovers.
      Show(unfinishedCover, true), Show(lockMark, false), Show(completedImage, false), Show(openMark, true);
      break;
    case Locked:
      Show(unfinishedCover, true), Show(lockMark, true), Show(completedImage, false), Show(openMark, false);
      break;
    case Completed:
      Show(unfinishedCover, false), Show(lockMark, false), Show(completedImage, true), Show(openMark, false);
      break;
    default:
      break;
  }
  if (timeLabel) {
    // Without a record or a positive time the label is blanked, which also removes a time shown
    // earlier.
    timeLabel->text = progress && progress->completionTime > 0 ? TimeFormatter::FormatTime(progress->completionTime)
                                                                : std::string();
  }
}

void LevelSlot::SetSelected(const LevelSlot* selected) {
  if (selected == this) {
    Show(completedSelectedImage, state == Completed);
    Show(openSelectedMark, state == Selectable);
    // The selected variants stand in for the plain completed image and open mark, so both plain
    // parts are hidden. The lock mark stays as Refresh left it.
    Show(completedImage, false);
    Show(selectionFrame, true);
    Show(openMark, false);
    Show(unfinishedCover, state == Locked);
    return;
  }
  Show(completedSelectedImage, false);
  Show(openSelectedMark, false);
  Show(selectionFrame, false);
  // Parts are only switched on here; those that do not fit the state were already hidden by
  // Refresh or by the selected branch.
  if (state == Completed) Show(completedImage, true);
  if (state == Selectable) Show(openMark, true);
  if (state != Completed) Show(unfinishedCover, true);
}

void LevelSlot::OnClicked() {
  AudioManager::PlaySound(GameConstants::ClickSound);
  // The click sound has already played, so a locked slot is heard but does nothing more.
  if (!definition || state == Locked) return;
  if (auto* screen = ViewManager::GetView<LevelSelectView>()) screen->Select(this, true);
}

bool LevelSlot::IsCompleted(int levelId) {
  // Entries may be null, and one completed record with the id is enough.
  for (const auto& record : SaveManager::data().levels) {
    if (record && record->levelId == levelId && record->completed) return true;
  }
  return false;
}

}  // namespace game
