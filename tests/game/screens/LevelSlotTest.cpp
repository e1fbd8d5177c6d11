/*
 * Tests a single level slot without opening the level select: its state from the save records and
 * prerequisites, the parts it shows, its pictures and its time label. MakeSlot builds a slot from
 * the prefab and gives it a definition, but its state is worked out only by Refresh, which reads
 * SaveManager. SetSelected then adjusts the visible parts to that state, so the tests call it
 * after Refresh.
 */
#include <memory>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "game/screens/LevelSelectView.h"
#include "game/screens/LevelSlot.h"
#include "game/services/AssetCache.h"

namespace game::testing {
namespace {

struct Record {
  int levelId;
  bool completed;
};

// Appends in the given order and does not merge, so two records with the same id both stay in the
// save data.
void SetRecords(const std::vector<Record>& records) {
  for (const Record& r : records) {
    auto rec = std::make_shared<LevelProgressRecord>();
    rec->levelId = r.levelId;
    rec->completed = r.completed;
    SaveManager::data().levels.Add(rec);
  }
}

class LevelSlotTest : public ScreensTest {
 protected:
  // Mounts the package on the first call only, since a test may make two slots; sprites a test
  // needs are added before that call. Id 10 gets the key k10, so its pictures are looked up under
  // levelk10. Refresh is left to the caller.
  std::unique_ptr<LevelSlot> MakeSlot(int levelId, const std::string& prerequisites) {
    if (!assets::YooAssets::DefaultPackage()) testsupport::MountDefault(package_);
    auto slot = std::make_unique<LevelSlot>();
    slot->Init(AssetCache::GetPrefabInstance(GameConstants::LevelSlotPrefab));
    LevelDefinition def;
    def.levelId = levelId;
    def.levelKey = "k" + std::to_string(levelId);
    def.prerequisites = prerequisites;
    slot->SetData(def);
    return slot;
  }
};

// One save state and prerequisite list for a slot of level 10, with the state Refresh must give
// it.
struct UnlockCase {
  const char* name;
  std::string prerequisites;
  std::vector<Record> records;
  int expected;
};

class UnlockRuleTest : public LevelSlotTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockRuleTest, StateFollowsTheRecordAndThePrerequisites) {
  SetRecords(GetParam().records);
  auto slot = MakeSlot(10, GetParam().prerequisites);
  slot->Refresh();
  EXPECT_EQ(slot->state, GetParam().expected);
  // Compares the pointers; with no record for level 10 both are null.
  EXPECT_EQ(slot->progress, SaveManager::GetRecord(10)) << "the save data's own record, or none";
}

// A record of level 10 itself decides first: unfinished is selectable, completed is completed.
// Without one, a single fulfilled prerequisite is enough: "3,5" opens once 5 is completed, and 0
// counts as fulfilled. A part that is not a number must not be read as 0, or "x,,-" would unlock
// the level; it is skipped and the scan goes on, so "seven,0" unlocks. An empty list fulfils
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockRuleTest,
    ::testing::Values(
        UnlockCase{"OnlyZero", "0", {}, LevelSlot::Selectable},
        UnlockCase{"NeitherCompleted", "3,5", {{3, false}}, LevelSlot::Locked},
        UnlockCase{"SecondCompleted", "3,5", {{5, true}}, LevelSlot::Selectable},
        UnlockCase{"ZeroFirstNeedsNothingElse", "0,7", {}, LevelSlot::Selectable},
        UnlockCase{"UnfinishedRecordIgnoresPrerequisites", "3", {{10, false}}, LevelSlot::Selectable},
        UnlockCase{"CompletedRecordWhateverThePrerequisites", "3", {{10, true}}, LevelSlot::Completed},
        UnlockCase{"UnknownIdNeverUnlocks", "99", {{3, true}}, LevelSlot::Locked},
        UnlockCase{"SpacesAndSignsAroundIds", " +3 , 5 ", {{3, true}}, LevelSlot::Selectable},
        UnlockCase{"AnUnfinishedRecordDoesNotEndTheScan", "3", {{3, false}, {3, true}}, LevelSlot::Selectable},
        UnlockCase{"PartsThatAreNotIdsUnlockNothing", "x,,-", {{3, true}}, LevelSlot::Locked},
        UnlockCase{"AWordBeforeTheZero", "seven,0", {}, LevelSlot::Selectable},
        UnlockCase{"EmptyList", "", {}, LevelSlot::Locked}),
    [](const auto& test) { return std::string(test.param.name); });

struct LookCase {
  int state;
  bool selected;
  // Names of the active parts in no particular order, since both sides are sorted before they are
  // compared.
  std::vector<std::string> shown;
};

class SlotLookTest : public LevelSlotTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(SlotLookTest, RefreshThenSelectionShowsTheStatesParts) {
  const LookCase& c = GetParam();
  // The states are reached through real records. A locked slot gets none, and its prerequisite 4
  // has none either.
  if (c.state == LevelSlot::Selectable) SetRecords({{10, false}});
  if (c.state == LevelSlot::Completed) SetRecords({{10, true}});
  auto slot = MakeSlot(10, "4");
  auto other = MakeSlot(11, "0");
  // SetSelected takes the slot that is selected, and a slot shows itself as selected only when it
  // is that one. Passing the other slot therefore gives the unselected look.
  LevelSlot* wanted = c.selected ? slot.get() : other.get();
  LevelSlot* opposite = c.selected ? other.get() : slot.get();
  std::vector<std::string> expected = c.shown;
  std::sort(expected.begin(), expected.end());
  // Straight from a refresh, and after the opposite look: the same parts show.
  for (bool viaOpposite : {false, true}) {
    slot->Refresh();
    ASSERT_EQ(slot->state, c.state);
    // Puts the slot into the opposite look first, so a part that SetSelected fails to switch back
    // would appear in the comparison.
    if (viaOpposite) slot->SetSelected(opposite);
    slot->SetSelected(wanted);
    const std::vector<std::pair<std::string, engine::GameObject*>> parts = {
        {"completedSelectedImage", slot->completedSelectedImage->gameObject()},
        {"openSelectedMark", slot->openSelectedMark->gameObject()},
        {"unfinishedCover", slot->unfinishedCover->gameObject()},
        {"completedImage", slot->completedImage->gameObject()},
        {"lockMark", slot->lockMark->gameObject()},
        {"openMark", slot->openMark->gameObject()},
        {"selectionFrame", slot->selectionFrame->gameObject()}};
    std::vector<std::string> shown;
    for (const auto& [name, obj] : parts) {
      if (obj->activeSelf()) shown.push_back(name);
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected) << (viaOpposite ? "after the opposite look" : "straight");
  }
}

// The selected look swaps parts for an open or completed slot: openMark gives way to
// openSelectedMark, completedImage to completedSelectedImage. A locked slot keeps its cover and
// lock and only gains the frame.
INSTANTIATE_TEST_SUITE_P(
    Looks, SlotLookTest,
    ::testing::Values(LookCase{1, false, {"unfinishedCover", "openMark"}},
                      LookCase{1, true, {"openSelectedMark", "selectionFrame"}},
                      LookCase{2, false, {"unfinishedCover", "lockMark"}},
                      LookCase{2, true, {"unfinishedCover", "lockMark", "selectionFrame"}},
                      LookCase{3, false, {"completedImage"}},
                      LookCase{3, true, {"completedSelectedImage", "selectionFrame"}}));

TEST_F(LevelSlotTest, PicturesComeFromTheLevelKeyAndAMissingOneKeepsTheLockedArt) {
  // Added before MakeSlot mounts the package. Level 11 gets no pictures, which makes it the bare
  // case below.
  package_.Sprite("levelk10/slotCompleted", 30, 38).Sprite("levelk10/slotCompletedSelected", 30, 38);
  auto slot = MakeSlot(10, "0");
  EXPECT_EQ(slot->completedImage->sprite, AssetCache::GetSprite("levelk10/slotCompleted"));
  EXPECT_EQ(slot->completedSelectedImage->sprite, AssetCache::GetSprite("levelk10/slotCompletedSelected"));
  EXPECT_EQ(slot->levelPicture->sprite, AssetCache::GetSprite("levelk10/slotCompleted"));
  EXPECT_TRUE(slot->missingPictures.empty());

  auto bare = MakeSlot(11, "0");
  const auto locked = AssetCache::GetSprite("ui/lockedArt");
  // Without this check, a null locked art would equal the null sprites of empty images and the
  // comparisons below would pass.
  ASSERT_TRUE(locked);
  EXPECT_EQ(bare->completedImage->sprite, locked);
  EXPECT_EQ(bare->completedSelectedImage->sprite, locked);
  EXPECT_EQ(bare->levelPicture->sprite, locked);
  // levelPicture shares the slotCompleted picture, so three images without art give two missing
  // names.
  EXPECT_EQ(bare->missingPictures,
            (std::vector<std::string>{"levelk11/slotCompleted", "levelk11/slotCompletedSelected"}));
}

TEST_F(LevelSlotTest, TheTimeLabelShowsTheLastCompletionTime) {
  SetRecords({{10, true}});
  // 3725 s is 3600 + 120 + 5, shown as 01:02:05. A time of 0 means there is none, and the label
  // goes blank.
  SaveManager::GetRecord(10)->completionTime = 3725;
  auto slot = MakeSlot(10, "0");
  slot->Refresh();
  EXPECT_EQ(slot->timeLabel->text, "01:02:05");
  SaveManager::GetRecord(10)->completionTime = 0;
  slot->Refresh();
  EXPECT_EQ(slot->timeLabel->text, "");
}

TEST_F(LevelSlotTest, WithoutADefinitionRefreshAndClicksDoNothingButTheSound) {
  testsupport::MountDefault(package_);
  // Built by hand because MakeSlot would call SetData. State 0 differs from the three states the
  // look cases use, 1 to 3.
  auto slot = std::make_unique<LevelSlot>();
  slot->Init(AssetCache::GetPrefabInstance(GameConstants::LevelSlotPrefab));
  // This is the one slot test that clicks, and the one that sets up a screen before it does.
  GameFramework::SetupScreen(engine::GameObject::Create("UIRoot"));
  slot->Refresh();
  EXPECT_EQ(slot->state, 0);
  EXPECT_TRUE(slot->lockMark->gameObject()->activeSelf()) << "untouched";
  slot->slotButton->onClick.Invoke();
  EXPECT_EQ(Playing(GameConstants::ClickSound), 1);
}

}  // namespace
}  // namespace game::testing
