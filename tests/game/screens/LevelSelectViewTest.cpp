/*
 * Checks the level select on the fixture's small package: which slot it chooses on opening, where
 * it scrolls, what the details show, how clicks start a level, and what remains when the list or
 * the assets are faulty. A test first writes its levels, assets and save records; Open then boots
 * the game and opens the view, whose fields the test reads directly. The choice depends on the
 * last record in SaveManager, so the order of AddRecord calls matters. Selection, texts and click
 * sounds change at once, while the music preview waits for a frame.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "game/screens/LevelSelectView.h"
#include "game/services/AssetCache.h"
#include "game/widgets/ScrollWheelSpeed.h"

namespace game::testing {
namespace {

// Maps 0 to a and 12 to m, so i must stay within 0..25 to give a letter. The package has level
// music for a to d only, and the tests here that run frames end on one of those keys.
std::string Key(int i) { return std::string(1, static_cast<char>('a' + i)); }

class LevelSelectViewTest : public ScreensTest {
 protected:
  // Levels 1..n with keys a, b, ...; level i+1 needs level i, the first none.
  Json Levels(int n, int pieces = 7) {
    Json list = Json::array();
    // Builds a chain: for n = 3 the prerequisites are "0", "1" and "2", so an empty save leaves
    // just the first level unlocked. Ids count from 1, slots and keys from 0.
    for (int i = 0; i < n; ++i) list.push_back(Level(i + 1, Key(i), i == 0 ? "0" : std::to_string(i), pieces));
    return list;
  }
  // Everything the level select looks for of a level.
  void LevelAssets(const std::string& key) {
    // The path must match the layoutAsset that Level writes into the list entry; an empty object
    // is enough for these tests.
    package_.Text("levels/" + key + "/layout", "{}");
    for (auto suffix : {GameConstants::SlotCompletedSpriteSuffix, GameConstants::SlotCompletedSelectedSpriteSuffix,
                        GameConstants::DetailPreviewSpriteSuffix, GameConstants::DetailCompletedSpriteSuffix}) {
      // Key a with the preview suffix gives levela/preview, the name the tests ask AssetCache for.
      package_.Sprite("level" + key + std::string(suffix), 4, 4);
    }
  }
  // Every listed level gets its assets here. A test that wants one to lack them calls LevelAssets
  // and LevelList separately.
  void WithLevels(int n, int pieces = 7) {
    for (int i = 0; i < n; ++i) LevelAssets(Key(i));
    LevelList(Levels(n, pieces));
  }
  // Appends, so the latest call decides which slot the view chooses. The returned pointer is the
  // save data's own record, which lets a test change it while the view is open. Pieces 0 to placed
  // - 1 are marked as placed, and no completion time is set.
  static std::shared_ptr<LevelProgressRecord> AddRecord(int levelId, bool completed, int placed = 0) {
    auto rec = std::make_shared<LevelProgressRecord>();
    rec->levelId = levelId;
    rec->completed = completed;
    for (int i = 0; i < placed; ++i) rec->placedPieces.Set(i, true);
    SaveManager::data().levels.Add(rec);
    return rec;
  }
  // Boots as well as opens, so it is called once in a test, after the package and records are
  // ready. Reopening goes through ViewManager::Open on the same view. No frame has run when this
  // returns.
  LevelSelectView* Open() {
    Boot();
    ViewManager::Open(GameConstants::LevelSelectViewName);
    auto* view = ViewManager::GetView<LevelSelectView>();
    EXPECT_TRUE(view->isOpen);
    return view;
  }
  // Compares addresses; a null or foreign pointer gives -1, which no case expects.
  static int IndexOf(const LevelSelectView& view, const LevelSlot* slot) {
    for (std::size_t i = 0; i < view.slots.size(); ++i) {
      if (view.slots[i].get() == slot) return static_cast<int>(i);
    }
    return -1;
  }
};

// Without a record slot 0 is selected but the position stays 0, not the -4/3 that ScrollPosition
// gives for slot 0 of 12.
TEST_F(LevelSelectViewTest, AFirstRunSelectsTheFirstSlotAndPreviewsItsMusicAtTheNextTick) {
  WithLevels(12);
  LevelSelectView* view = Open();
  ASSERT_EQ(view->slots.size(), 12u);
  EXPECT_EQ(view->selectedSlot, view->slots[0].get());
  EXPECT_NEAR(view->levelScroll->horizontalNormalizedPosition(), 0, 1e-4);
  auto* content = dynamic_cast<engine::RectTransform*>(view->levelContent->transform());
  // 12 slots of 300, 11 gaps of 30 and 15 of padding at either end: 3600 + 330 + 30 = 3960. The
  // height is a slot's 380 plus 10 above and below.
  EXPECT_EQ(content->sizeDelta(), (engine::Vector2{3960, 400}));
  for (const auto& slot : view->slots) EXPECT_EQ(slot->slotObject->transform()->parent(), content);
  // Selecting only notes which music to play; the view's tick in the first frame starts it.
  EXPECT_EQ(MusicName(), "");
  Frames(1);
  EXPECT_EQ(MusicName(), std::string(GameConstants::LevelMusicPrefix) + "a");
  EXPECT_TRUE(view->levelScroll->gameObject()->GetComponent<ScrollWheelSpeed>());
}

struct ChoiceCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  int levels;
  std::vector<std::pair<int, bool>> records;  // level id, completed; the last is the one played last
  // An index from 0, so level id 4 is slot 3.
  int expectedSlot;
  // Not limited to 0..1: the raw result of ScrollPosition is expected on the scroll view.
  float expectedPosition;
};

class ChoiceTest : public LevelSelectViewTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceTest, TheLastRecordChoosesTheSlotAndTheScrollPosition) {
  const ChoiceCase& c = GetParam();
  WithLevels(c.levels);
  for (auto [id, completed] : c.records) AddRecord(id, completed);
  LevelSelectView* view = Open();
  EXPECT_EQ(IndexOf(*view, view->selectedSlot), c.expectedSlot);
  EXPECT_NEAR(view->levelScroll->horizontalNormalizedPosition(), c.expectedPosition, 1e-4);
}

// An unfinished last record keeps its own slot; a completed one moves on by one, except at the end
// of the row. Level 4 of 12 completed gives slot 4 and (4 - 4) / (12 - 9) = 0. An id that is not
// in the list counts as slot 0, so 99 completed gives slot 1 and (1 - 4) / 3 = -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceTest,
    ::testing::Values(ChoiceCase{"UnfinishedStaysChosen", 12, {{4, false}}, 3, -1.0f / 3},
                      ChoiceCase{"CompletedOffersTheNext", 12, {{4, true}}, 4, 0},
                      ChoiceCase{"CompletedLastSlotStays", 12, {{12, true}}, 11, 7.0f / 3},
                      ChoiceCase{"OnlyTheLastRecordCounts", 12, {{6, true}, {3, false}}, 2, -2.0f / 3},
                      ChoiceCase{"UnknownLevelUnfinished", 12, {{99, false}}, 0, -4.0f / 3},
                      ChoiceCase{"UnknownLevelCompleted", 12, {{99, true}}, 1, -1},
                      ChoiceCase{"MiddleOfThirteen", 13, {{7, false}}, 6, 0.5f},
                      ChoiceCase{"EndOfThirteen", 13, {{13, false}}, 12, 2}),
    [](const auto& test) { return std::string(test.param.name); });

// The values fit (j - 4) / (n - 9): slot 6 of 13 gives 2 / 4 = 0.5, and slot 0 of 5 gives -4 / -4
// = 1. Nine slots fill the fixture's viewport exactly and would make the divisor 0, so that count
// must give 0. The method is static and needs no booted game.
TEST(LevelSelectScrollPosition, IsUnclampedAndZeroForARowOfNine) {
  const struct {
    int j, n;
    float expected;
  } cases[] = {{0, 13, -1}, {6, 13, 0.5f}, {12, 13, 2}, {0, 5, 1}, {3, 12, -1.0f / 3}, {0, 9, 0}, {8, 9, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(LevelSelectView::ScrollPosition(c.j, c.n), c.expected) << c.j << " of " << c.n;
}

TEST_F(LevelSelectViewTest, DetailsShowTheSelectedLevelsProgressTimeAndPictures) {
  WithLevels(3);
  AddRecord(1, false, 3);
  auto done = AddRecord(2, true);
  LevelSelectView* view = Open();
  Frames(1);
  ASSERT_EQ(view->selectedSlot, view->slots[2].get()) << "the level after the last completed one";

  view->Select(view->slots[0].get(), false);
  EXPECT_EQ(view->levelNumberText->text, "a / 3");
  EXPECT_EQ(view->pieceCountText->text, "7");
  // 3 * 100 / 7 is about 42.86; rounding would give 43.
  EXPECT_EQ(view->progressText->text, "42%") << "3 of 7, truncated";
  EXPECT_EQ(view->timeText->text, GameConstants::NoTimeText);
  EXPECT_EQ(view->previewImage->sprite, AssetCache::GetSprite("levela/preview"));
  EXPECT_EQ(view->completedImage->sprite, AssetCache::GetSprite("levela/completed"));
  EXPECT_FALSE(view->completedImage->gameObject()->activeSelf());

  // Completed with no time: no time shown, but the completed picture.
  view->Select(view->slots[1].get(), false);
  EXPECT_EQ(view->progressText->text, "") << "an empty placed set";
  EXPECT_EQ(view->timeText->text, GameConstants::NoTimeText);
  EXPECT_TRUE(view->completedImage->gameObject()->activeSelf());
  // Changes the record inside the save data, which the next Select reads again. 3725 s is 1 h
  // (3600), 2 min (120) and 5 s.
  done->completionTime = 3725;
  view->Select(view->slots[1].get(), false);
  EXPECT_EQ(view->timeText->text, "01:02:05");
}

TEST_F(LevelSelectViewTest, TheSecondClickOnASlotStartsItsLevelThroughTheCurtain) {
  WithLevels(3);
  auto rec = AddRecord(2, false);
  LevelSelectView* view = Open();
  LevelSlot* first = view->slots[0].get();
  // Level 2's unfinished record makes the view open on slot 1. The selection is moved away first,
  // or the first click below would already start the level.
  view->Select(first, false);
  LevelSlot* second = view->slots[1].get();
  second->slotButton->onClick.Invoke();
  EXPECT_EQ(view->selectedSlot, second);
  // No frame runs in this test, so the counts add up: one sound for the first click, two more for
  // the second.
  EXPECT_EQ(Playing(GameConstants::ClickSound), 1);
  EXPECT_FALSE(IsOpen(GameConstants::TransitionViewName));

  second->slotButton->onClick.Invoke();
  EXPECT_EQ(Playing(GameConstants::ClickSound), 3) << "the slot's and the screen's";
  EXPECT_TRUE(IsOpen(GameConstants::TransitionViewName));
  EXPECT_EQ(GameState::nextView, GameConstants::BoardViewName);
  EXPECT_EQ(GameState::returnView, GameConstants::LevelSelectViewName);
  ASSERT_TRUE(GameState::currentLevel);
  EXPECT_EQ(GameState::currentLevel->levelId, 2);
  // Shared pointers compare by address, so a copy with equal content would fail here.
  EXPECT_EQ(GameState::currentProgress, rec) << "the save data's own record";
  FinishTransition();
  EXPECT_TRUE(IsOpen(GameConstants::BoardViewName));
  EXPECT_FALSE(IsOpen(GameConstants::LevelSelectViewName));
}

// With no records level 1 is open through its prerequisite 0, and levels 2 and 3 are locked. The
// lock holds for clicks on a slot; the play button starts whatever is selected.
TEST_F(LevelSelectViewTest, ALockedSlotRefusesClicksButThePlayButtonStartsAnAutomaticChoice) {
  WithLevels(3);
  LevelSelectView* view = Open();
  LevelSlot* locked = view->slots[2].get();
  ASSERT_EQ(locked->state, LevelSlot::Locked);
  // Clicked twice because the second click is the one that starts an unlocked level. Each click
  // makes its sound and changes nothing else.
  locked->slotButton->onClick.Invoke();
  locked->slotButton->onClick.Invoke();
  EXPECT_EQ(view->selectedSlot, view->slots[0].get());
  EXPECT_EQ(Playing(GameConstants::ClickSound), 2);
  EXPECT_FALSE(IsOpen(GameConstants::TransitionViewName));

  // A record of a level not in the list, completed: the choice falls on slot 1, still locked.
  AddRecord(99, true);
  // Refresh keeps an existing selection, so it is cleared to force a new choice. Id 99 counts as
  // slot 0 and its completion moves the choice on to slot 1, where level 2 stays locked because
  // level 1 has no record.
  view->selectedSlot = nullptr;
  view->Refresh();
  ASSERT_EQ(view->selectedSlot, view->slots[1].get());
  ASSERT_EQ(view->slots[1]->state, LevelSlot::Locked);
  EXPECT_TRUE(view->slots[1]->lockMark->gameObject()->activeSelf());
  EXPECT_TRUE(view->slots[1]->selectionFrame->gameObject()->activeSelf());
  view->playButton->onClick.Invoke();
  EXPECT_TRUE(IsOpen(GameConstants::TransitionViewName));
  EXPECT_EQ(GameState::currentLevel->levelId, 2);
  // Level 2 has no record, so a null progress goes along with the level.
  EXPECT_FALSE(GameState::currentProgress);
}

// The slots are built once, and a second opening must not add another row. Their states and the
// details are worked out again from the save data.
TEST_F(LevelSelectViewTest, ReopeningKeepsTheListAndTheSelectionAndFollowsTheSaveData) {
  WithLevels(3);
  LevelSelectView* view = Open();
  view->Select(view->slots[0].get(), false);
  LevelSlot* chosen = view->selectedSlot;
  ViewManager::Close(GameConstants::LevelSelectViewName);
  // For a fresh choice this record would lead to slot 1, but the selection made before closing
  // wins.
  AddRecord(1, true);
  ViewManager::Open(GameConstants::LevelSelectViewName);
  EXPECT_EQ(GameState::levels.size(), 3u);
  EXPECT_EQ(view->slots.size(), 3u);
  // Counts the scene objects, so leftovers in the row would show here even if the slots vector had
  // the right size.
  EXPECT_EQ(view->levelContent->transform()->childCount(), 3);
  EXPECT_EQ(view->selectedSlot, chosen) << "a selection survives, even past a completion";
  EXPECT_EQ(view->slots[0]->state, LevelSlot::Completed);
  EXPECT_EQ(view->slots[1]->state, LevelSlot::Selectable) << "unlocked by level 1";
  EXPECT_EQ(view->slots[2]->state, LevelSlot::Locked);
  EXPECT_TRUE(view->completedImage->gameObject()->activeSelf());
}

// An unfinished record makes a level selectable, so both are open; the later one, level 3 with key
// c, is chosen on opening.
TEST_F(LevelSelectViewTest, OnlyTheLastSelectionBeforeATickIsHeard) {
  WithLevels(4);
  AddRecord(2, false);
  AddRecord(3, false);
  LevelSelectView* view = Open();
  Frames(1);
  EXPECT_EQ(MusicName(), std::string(GameConstants::LevelMusicPrefix) + "c");
  view->Select(view->slots[0].get(), false);
  view->Select(view->slots[1].get(), false);
  // The later selection overwrites the pending key, so the music of a is never started.
  EXPECT_EQ(view->pendingMusic, "b");
  // A closed screen is not ticked: the preview waits for the next opening.
  ViewManager::Close(GameConstants::LevelSelectViewName);
  Frames(2);
  EXPECT_EQ(MusicName(), std::string(GameConstants::LevelMusicPrefix) + "c");
  EXPECT_GT(view->musicDelay, 0);
  ViewManager::Open(GameConstants::LevelSelectViewName);
  Frames(1);
  EXPECT_EQ(MusicName(), std::string(GameConstants::LevelMusicPrefix) + "b");
}

// GameState::returnView tells the two requests apart: left empty, this screen stays open under the
// settings; back puts this screen's name there instead.
TEST_F(LevelSelectViewTest, TheBackAndSettingsButtonsRequestTheirScreens) {
  WithLevels(1);
  LevelSelectView* view = Open();
  view->settingsButton->onClick.Invoke();
  EXPECT_EQ(GameState::nextView, GameConstants::SettingsViewName);
  EXPECT_EQ(GameState::returnView, "");
  FinishTransition();
  EXPECT_TRUE(IsOpen(GameConstants::SettingsViewName));
  EXPECT_TRUE(IsOpen(GameConstants::LevelSelectViewName)) << "under the panel";
  view->backButton->onClick.Invoke();
  EXPECT_EQ(GameState::nextView, GameConstants::MainMenuViewName);
  EXPECT_EQ(GameState::returnView, GameConstants::LevelSelectViewName);
}

struct ListFault {
  const char* name;
  std::string text;  // empty: no list asset at all
  // Entries that survive loading; the view must have a slot for each.
  std::size_t levels;
  int warnings;
};

class ListFaultTest : public LevelSelectViewTest, public ::testing::WithParamInterface<ListFault> {};

TEST_P(ListFaultTest, TheScreenStaysUsableWithOneWarningPerFault) {
  // All three levels have their assets in every case, so a missing picture or layout cannot add to
  // the warnings counted below.
  for (int i = 0; i < 3; ++i) LevelAssets(Key(i));
  if (!GetParam().text.empty()) package_.Text(std::string(GameConstants::LevelListAsset), GetParam().text);
  // Capturing starts before Open, so what booting and opening log is counted too.
  engine::LogCapture log;
  LevelSelectView* view = Open();
  EXPECT_EQ(GameState::levels.size(), GetParam().levels);
  EXPECT_EQ(view->slots.size(), GetParam().levels);
  EXPECT_EQ(log.Count(engine::LogType::Warning), GetParam().warnings);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  // With no level there is no selection, and the play button must do nothing but sound.
  if (GetParam().levels == 0) {
    EXPECT_FALSE(view->selectedSlot);
    view->playButton->onClick.Invoke();
    EXPECT_FALSE(IsOpen(GameConstants::TransitionViewName)) << "nothing to play";
    EXPECT_EQ(Playing(GameConstants::ClickSound), 1);
  } else {
    EXPECT_EQ(view->selectedSlot, view->slots[0].get());
  }
  view->backButton->onClick.Invoke();
  EXPECT_TRUE(IsOpen(GameConstants::TransitionViewName));
}

// Two valid entries without the array's brackets, so that a case can add a faulty third before
// closing the list.
const std::string kGood = Level(1, "a", "0").dump() + "," + Level(2, "b", "1").dump();
// A faulty entry is dropped with one warning and the good ones before it stay, as in the third
// without prerequisites, which leaves 2. Text that is no JSON array, null included, gives no
// levels and one warning. An empty array is a valid list and gives none.
INSTANTIATE_TEST_SUITE_P(
    Faults, ListFaultTest,
    ::testing::Values(ListFault{"NoListAsset", "", 0, 1}, ListFault{"NotJson", "[{", 0, 1},
                      ListFault{"OnlyNull", "null", 0, 1}, ListFault{"EmptyArray", "[]", 0, 0},
                      ListFault{"ThirdLacksPrerequisites",
                                "[" + kGood + R"(,{"levelId":3,"level":1,"levelKey":"c","spriteName":"s","layoutAsset":"levels/c/layout","pieceCount":4}])",
                                2, 1},
                      ListFault{"FractionalId", "[" + Level(1, "a", "0").dump() + R"(,{"levelId":7.5}])", 1, 1},
                      ListFault{"NotAList", R"({"a":1})", 0, 1}),
    [](const auto& test) { return std::string(test.param.name); });

// Level b is listed, but its layout and four pictures are absent. All five names must stand in one
// single warning, so the count stays at 1 while each name is found.
TEST_F(LevelSelectViewTest, ALevelWithoutItsAssetsIsNamedOnceAndShowsTheLockedArt) {
  LevelAssets("a");
  LevelList(Levels(2));
  engine::LogCapture log;
  LevelSelectView* view = Open();
  ASSERT_EQ(log.Count(engine::LogType::Warning), 1);
  for (const char* missing : {"levels/b/layout", "levelb/slotCompleted", "levelb/slotCompletedSelected",
                              "levelb/preview", "levelb/completed"}) {
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, missing)) << missing;
  }
  const auto locked = AssetCache::GetSprite("ui/lockedArt");
  EXPECT_EQ(view->slots[1]->levelPicture->sprite, locked);
  EXPECT_EQ(view->slots[1]->completedImage->sprite, locked);
  // Level 2 is locked here, yet a direct Select accepts it; only the click checks the lock.
  view->Select(view->slots[1].get(), false);
  EXPECT_EQ(view->previewImage->sprite, locked);
  view->Select(view->slots[0].get(), false);
  // A picture that exists must replace the locked art left by the previous selection.
  EXPECT_EQ(view->previewImage->sprite, AssetCache::GetSprite("levela/preview"));
  ViewManager::Close(GameConstants::LevelSelectViewName);
  ViewManager::Open(GameConstants::LevelSelectViewName);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << "named once a run";
}

TEST_F(LevelSelectViewTest, WithoutTheSlotPrefabTheRowStaysEmpty) {
  WithLevels(2);
  // The package still lists the slot prefab, but its file does not exist. This replaces the
  // fixture's entry and has to come before Open, which mounts the package.
  package_.Entry(std::string(GameConstants::LevelSlotPrefab), {{"kind", "prefab"}, {"file", "missing.json"}});
  engine::LogCapture log;
  LevelSelectView* view = Open();
  // Both levels are valid, but without a prefab there is no slot to add or select. The rest of the
  // screen must keep working, as the back button shows.
  EXPECT_TRUE(view->slots.empty());
  EXPECT_FALSE(view->selectedSlot);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, GameConstants::LevelSlotPrefab));
  view->backButton->onClick.Invoke();
  EXPECT_TRUE(IsOpen(GameConstants::TransitionViewName));
}

}  // namespace
}  // namespace game::testing
