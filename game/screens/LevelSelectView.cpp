/*
 * Shows the row of levels with the details of the chosen one, and starts its play. The first
 * opening loads the level list into GameState::levels and builds a slot per entry; every opening
 * then refreshes the slots and settles the selection. Selections pass through Select, which
 * updates the details, marks the slots and arms a delayed music preview that OnTick counts down.
 * Starting a level puts its definition and progress into GameState and requests the change to the
 * board.
 */
#include "game/screens/LevelSelectView.h"

#include "assets/YooAssets.h"
#include "engine/Debug.h"
#include "engine/RectTransform.h"
#include "game/GameConstants.h"
#include "game/framework/GameState.h"
#include "game/board/LevelPrefetch.h"
#include "game/framework/TransitionView.h"
#include "game/services/AssetCache.h"
#include "game/services/AudioManager.h"
#include "game/services/SaveManager.h"
#include "game/widgets/ScrollWheelSpeed.h"
#include "game/widgets/TimeFormatter.h"
#include "json/JsonData.h"
#include "json/JsonException.h"

namespace game {
namespace {
// The row shows nine slots; the scroll position puts the chosen one in the middle of them.
constexpr int VisibleSlots = 9;
// The nine visible slots have indexes 0 to 8, so 4 is the middle.
constexpr int CentreSlot = 4;

void Say(const engine::Ref<engine::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

// Also false when there is no default package, so each location checked then counts as missing.
bool InPackage(const std::string& location) {
  assets::ResourcePackage* package = assets::YooAssets::DefaultPackage();
  return package && package->CheckLocationValid(location);
}
}  // namespace

const std::vector<Binding>& LevelSelectView::GetBindings() const {
  // Built on the first call and then reused. Each string has to equal the name of an object in the
  // prefab, or the field stays unset.
  static const auto list = BindingList<LevelSelectView>()
                               .Add("settingsButton", &LevelSelectView::settingsButton)
                               .Add("backButton", &LevelSelectView::backButton)
                               .Add("previewImage", &LevelSelectView::previewImage)
                               .Add("completedImage", &LevelSelectView::completedImage)
                               .Add("levelNumberText", &LevelSelectView::levelNumberText)
                               .Add("pieceCountText", &LevelSelectView::pieceCountText)
                               .Add("progressText", &LevelSelectView::progressText)
                               .Add("timeText", &LevelSelectView::timeText)
                               .Add("playButton", &LevelSelectView::playButton)
                               .Add("levelContent", &LevelSelectView::levelContent)
                               .Add("levelScroll", &LevelSelectView::levelScroll)
                               .entries();
  return list;
}

void LevelSelectView::OnRegister() {
  layerId = 4;
  viewName = GameConstants::LevelSelectViewName;
  prefabPath = GameConstants::LevelSelectPrefab;
}

void LevelSelectView::OnInit() {
  if (settingsButton) settingsButton->onClick.AddListener([this] { OnSettingsClicked(); });
  if (backButton) backButton->onClick.AddListener([this] { OnBackClicked(); });
  if (playButton) playButton->onClick.AddListener([this] { OnPlayClicked(); });
  // The prefab's own pictures are kept before ShowDetails first replaces them; they are its
  // fallback later.
  previewArt_ = previewImage ? previewImage->sprite : nullptr;
  completedArt_ = completedImage ? completedImage->sprite : nullptr;
  // The list comes first, because BuildSlots makes its slots from the levels loaded here.
  LoadLevelList();
  BuildSlots();
  if (levelScroll) levelScroll->gameObject()->AddComponent<ScrollWheelSpeed>();
}

void LevelSelectView::OnOpen() { Refresh(); }

void LevelSelectView::OnTick(float dt) {
  // Zero or less means nothing is pending. With 0.01 left and a dt of 0.016 the delay falls to
  // -0.006, the music starts, and this test then stops it from starting again until the next
  // selection.
  if (musicDelay <= 0) return;
  musicDelay -= dt;
  if (musicDelay <= 0) AudioManager::PlayMusic(std::string(GameConstants::LevelMusicPrefix) + pendingMusic);
}

void LevelSelectView::LoadLevelList() {
  std::shared_ptr<engine::TextAsset> text = AssetCache::GetTextAsset(GameConstants::LevelListAsset);
  if (!text) {
    engine::Debug::LogWarning("No level list at " + std::string(GameConstants::LevelListAsset) + ": no levels to show");
    return;
  }
  // GameState::levels may already hold entries, so the warning counts from this size: if three
  // entries were appended before the fault, it names entry 4.
  const std::size_t before = GameState::levels.size();
  try {
    std::optional<json::JsonData> root = json::JsonData::Parse(text->text);
    if (!root) {
      engine::Debug::LogWarning("The level list is empty: no levels to show");
      return;
    }
    AppendLevelDefinitions(*root, GameState::levels);
  } catch (const json::JsonException& e) {
    // The levels read before the fault stay playable.
    engine::Debug::LogWarning("The level list stops at its entry " +
                              std::to_string(GameState::levels.size() - before + 1) + ": " + e.what());
  }
}

void LevelSelectView::BuildSlots() {
  for (const LevelDefinition& def : GameState::levels) {
    engine::GameObject* obj = AssetCache::GetPrefabInstance(GameConstants::LevelSlotPrefab);
    if (!obj) {
      engine::Debug::LogWarning("No level slot prefab at " + std::string(GameConstants::LevelSlotPrefab) +
                                ": the level row stays empty");
      // Every level uses the same prefab, so one failure ends the loop.
      break;
    }
    if (levelContent) obj->transform()->SetParent(levelContent->transform(), true);
    obj->transform()->SetLocalScale({1, 1, 1});
    obj->transform()->SetLocalPosition({0, 0, 0});
    auto slot = std::make_unique<LevelSlot>();
    slot->Init(obj);
    slot->SetData(def);
    WarnAboutMissingAssets(*slot);
    slots.push_back(std::move(slot));
  }
  const auto n = static_cast<int>(GameState::levels.size());
  if (levelContent) {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(levelContent->transform())) {
      // The content is as wide as all its slots together, using the whole-number part of
      // SlotWidth.
      rt->SetSizeDelta({static_cast<float>(static_cast<int>(SlotWidth) * n), SlotRowHeight});
    }
  }
  if (levelScroll) levelScroll->SetHorizontalNormalizedPosition(0);
}

void LevelSelectView::WarnAboutMissingAssets(const LevelSlot& slot) const {
  const LevelDefinition& def = *slot.definition;
  // Starts from the pictures the slot itself found missing, then adds the layout and the two
  // detail pictures. The result is only logged; the level stays in the row.
  std::vector<std::string> missing = slot.missingPictures;
  if (!InPackage(def.layoutAsset)) missing.push_back(def.layoutAsset);
  const std::string base = std::string(GameConstants::LevelSpritePrefix) + def.levelKey;
  for (std::string_view suffix : {GameConstants::DetailPreviewSpriteSuffix, GameConstants::DetailCompletedSpriteSuffix}) {
    const std::string location = base + std::string(suffix);
    if (!InPackage(location)) missing.push_back(location);
  }
  if (missing.empty()) return;
  std::string list;
  for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + (m.empty() ? std::string("(no name)") : m);
  engine::Debug::LogWarning("Level " + def.levelKey + " lacks assets of the package: " + list);
}

void LevelSelectView::Refresh() {
  for (auto& slot : slots) slot->Refresh();
  // A selection survives closing and reopening. Selecting it again shows progress made in the
  // meantime and rearms the music, while the scroll position stays where the player left it.
  if (selectedSlot) {
    Select(selectedSlot, false);
    return;
  }
  if (slots.empty()) return;
  const auto& records = SaveManager::data().levels;
  if (records.Count() == 0) {
    // Without any saved progress the first level is offered, with the row at its start.
    Select(slots[0].get(), false);
    if (levelScroll) levelScroll->SetHorizontalNormalizedPosition(0);
    return;
  }
  const std::shared_ptr<LevelProgressRecord>& last = records[records.Count() - 1];
  const int n = static_cast<int>(slots.size());
  // The slot is found by the identity of its progress record, not by its contents, which is why
  // the slots are refreshed first. Without a match j stays 0.
  int j = 0;
  for (int i = 0; i < n; ++i) {
    if (slots[static_cast<std::size_t>(i)]->progress == last) {
      j = i;
      break;
    }
  }
  // Once the last level played is finished, the one after it is offered.
  if (last && last->completed && j < n - 1) ++j;
  Select(slots[static_cast<std::size_t>(j)].get(), false);
  // Uses j after the step to the next level: if slot 13 of 29 was finished, j is 14 and the row
  // scrolls to 0.5.
  if (levelScroll) levelScroll->SetHorizontalNormalizedPosition(ScrollPosition(j, n));
}

// Maps slot j of n to a normalized position that centres it. With 29 slots there are 20 to scroll
// past, so j = 4 gives 0, j = 14 gives 0.5 and j = 24 gives 1. Slots nearer the ends fall outside
// 0 to 1, as nothing is clamped here.
float LevelSelectView::ScrollPosition(int j, int n) {
  // Nine slots fill the row exactly, and the division below would be by zero.
  if (n == VisibleSlots) return 0;
  return (static_cast<float>(j) - static_cast<float>(CentreSlot)) / static_cast<float>(n - VisibleSlots);
}

void LevelSelectView::Select(LevelSlot* slot, bool play) {
  // With play set, a slot that is already selected starts its level; any other slot is only
  // selected.
  if (play && slot == selectedSlot) {
    StartSelectedLevel();
    return;
  }
  // Set before the two calls below, which both work from selectedSlot.
  selectedSlot = slot;
  ShowDetails();
  for (auto& s : slots) s->SetSelected(selectedSlot);
  // Each selection restarts the delay and replaces the pending key, so moving quickly along the
  // row plays only the music of the level it stops on.
  musicDelay = MusicPreviewDelay;
  pendingMusic = slot && slot->definition ? slot->definition->levelKey : std::string();
}

void LevelSelectView::StartSelectedLevel() {
  // Needs a selection, as selectedSlot is used unchecked. Both values are stored before the change
  // to the board is requested.
  GameState::currentLevel = selectedSlot->definition;
  GameState::currentProgress = selectedSlot->progress;
  TransitionView::RequestChange(GameConstants::BoardViewName, GameConstants::LevelSelectViewName);
  // The board opens once the curtain covers the screen: its pictures decode meanwhile.
  if (GameState::currentLevel) LevelPrefetch::Start(*GameState::currentLevel);
}

void LevelSelectView::ShowDetails() {
  if (!selectedSlot || !selectedSlot->definition) return;
  const LevelDefinition& def = *selectedSlot->definition;
  const LevelProgressRecord* rec = selectedSlot->progress.get();
  Say(levelNumberText, def.levelKey + std::string(GameConstants::LevelCountSeparator) + std::to_string(slots.size()));
  Say(pieceCountText, std::to_string(def.pieceCount));
  std::string progress;
  // A level without pieces has no share to show.
  if (rec && rec->placedPieces.Count() > 0 && def.pieceCount > 0) {
    // The percentage is cut, not rounded: 29 of 30 pieces is 96.67 and shows 96.
    const float share = static_cast<float>(rec->placedPieces.Count()) / static_cast<float>(def.pieceCount);
    progress = std::to_string(static_cast<int>(share * 100.0f)) + std::string(GameConstants::PercentSuffix);
  }
  // Written even when empty, to clear the figure of the level shown before.
  Say(progressText, std::move(progress));
  // A missing record or a time of zero shows the placeholder text.
  Say(timeText, rec && rec->completionTime > 0 ? TimeFormatter::FormatTime(rec->completionTime)
                                               : std::string(GameConstants::NoTimeText));
  // A picture the package lacks shows the prefab's own art instead of a blank.
  const std::string base = std::string(GameConstants::LevelSpritePrefix) + def.levelKey;
  if (completedImage) {
    auto sprite = AssetCache::GetSprite(base + std::string(GameConstants::DetailCompletedSpriteSuffix));
    completedImage->sprite = sprite ? sprite : completedArt_;
  }
  if (previewImage) {
    auto sprite = AssetCache::GetSprite(base + std::string(GameConstants::DetailPreviewSpriteSuffix));
    previewImage->sprite = sprite ? sprite : previewArt_;
  }
  // The completed picture is loaded for every level but shown only when the slot's state is
  // Completed.
  if (completedImage) completedImage->gameObject()->SetActive(selectedSlot->state == LevelSlot::Completed);
}

// The screen stays open under the panel.
void LevelSelectView::OnSettingsClicked() { TransitionView::RequestChange(GameConstants::SettingsViewName, ""); }

void LevelSelectView::OnBackClicked() {
  // Unlike the settings panel, the menu replaces this screen, so this one is named for closing.
  TransitionView::RequestChange(GameConstants::MainMenuViewName, GameConstants::LevelSelectViewName);
}

// Whatever the selected slot's state: only a click on a slot refuses a locked level.
void LevelSelectView::OnPlayClicked() {
  if (!selectedSlot) {
    // Played here because no transition follows; otherwise RequestChange makes the click.
    AudioManager::PlaySound(GameConstants::ClickSound);
    return;
  }
  // Bypasses Select, so a single press starts the level.
  StartSelectedLevel();
}

}  // namespace game
