// A level start: building, restoring, scattering, the first-play hint, the
// buttons, and levels that cannot be played.
#include <set>

#include "BoardFixture.h"
#include "achievements/FileStore.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "game/framework/TransitionView.h"

namespace game::testing {
namespace {

using testsupport::BoardLevel;

// Drives the board from the moment a level opens, and checks the pieces built, the progress
// restored, the choice and spread of scattered pieces, the hint, the buttons and the handling of
// levels that do not load. A test puts levels in the package, starts the game, may write saved
// progress, then opens the board and reads its fields, the playing sounds, the save data and the
// stored achievements. Progress has to be saved between Start and Open, because opening is what
// restores it. Open already scatters once, so tests that call SpawnPieces themselves first rebuild
// the pieces.
class BoardLevelStartTest : public BoardTest {
 protected:
  static std::set<int> SpawnedPositions(const GameBoardView* b) {
    std::set<int> out;
    for (const PuzzlePiece* p : b->loosePieces) {
      // Layout indices start at 100, so index 103 is grid position 3. The set drops the order, so
      // callers compare which pieces were chosen, not when.
      if (p->spawned) out.insert(p->data->index - 100);
    }
    return out;
  }
  // A saved, unfinished attempt at level 1.
  static void SaveAttempt(std::initializer_list<int> positions, int seconds) {
    // Every mark carries the same seconds, so the record's resume time ends up as that value
    // whatever the number of pieces. An empty list writes nothing.
    for (int p : positions) SaveManager::MarkPiecePlaced(1, BoardLevel::IndexOf(p), seconds);
  }
  // The board rebuilt without its scatter, ready for a SpawnPieces call of the test's own.
  static void Rebuild(GameBoardView* b) {
    // Open has already marked pieces as spawned. Clearing first keeps those marks out of the next
    // choice, and restoring comes last because it needs the built pieces to act on.
    b->ClearPieces();
    b->BuildPieces();
    b->RestoreProgress();
  }
  std::vector<std::string> UnlockedAchievements() const {
    // A store of the test's own, so the names come from what was stored and not from the state of
    // the game's store object. A failed Init gives the same empty list as a store with no
    // achievements.
    achievements::FileStore store;
    std::vector<std::string> names;
    if (!store.Init()) return names;
    for (const auto& u : store.unlocked()) names.push_back(u.name);
    return names;
  }
};

TEST_F(BoardLevelStartTest, EveryLayoutPieceGetsAHomePieceAndEveryPieceToPlaceALoosePiece) {
  BoardLevel level;
  level.fixedPieces = {1};
  // Added before Start, which launches the game on the package; the music check further down
  // expects this clip by name.
  pkg.Wav("music/level_test", 8000, 1, std::vector<std::int16_t>(8000, 0));
  Start(level);
  GameBoardView* b = Open();
  ASSERT_EQ(b, GameBoardView::Instance);
  ASSERT_EQ(b->boardPieces.size(), 6u);
  ASSERT_EQ(b->loosePieces.size(), 5u);
  for (int p = 0; p < 6; ++p) {
    const PuzzlePiece* home = b->boardPieces[static_cast<std::size_t>(p)];
    EXPECT_EQ(home->data->index, BoardLevel::IndexOf(p));
    EXPECT_EQ(PositionOf(home).x, level.HomeOf(p).x);
    EXPECT_EQ(PositionOf(home).y, level.HomeOf(p).y);
    EXPECT_EQ(home->pieceObject->activeSelf(), p == 1) << "only the fixed piece shows from the start";
    // Home pieces count as placed even while hidden, so this flag does not tell which of them
    // show; activeSelf does.
    EXPECT_TRUE(home->placed);
    EXPECT_EQ(home->shadow->effectDistance.x, 4);
    EXPECT_EQ(home->shadow->effectColor.a, 0.5f);
    EXPECT_EQ(home->pieceObject->transform()->parent(), b->boardArea->transform());
  }
  // Position 1 is fixed and has no loose piece, so the loose list is shifted from there on: loose
  // piece 1 is position 2. The pointers are compared, which proves one shared record and not two
  // equal ones.
  EXPECT_EQ(b->loosePieces[1]->data, b->boardPieces[2]->data) << "twins share their record";
  EXPECT_EQ(b->loosePieces[0]->pieceObject->transform()->parent(), b->scatterArea->transform());
  // Piece 100's neighbours are 101 (fixed: no loose piece, no link) and 103.
  ASSERT_EQ(b->loosePieces[0]->linked.size(), 1u);
  EXPECT_EQ(b->loosePieces[0]->linked[0]->data->index, 103);
  EXPECT_EQ(b->countText->text, "0 / 5");
  EXPECT_EQ(b->timerText->text, "00:00:00");
  EXPECT_TRUE(b->infoPanel->activeSelf());
  EXPECT_EQ(b->levelNameText->text, "Level 1");
  EXPECT_FALSE(b->initiallyHidden->gameObject()->activeSelf());
  ASSERT_TRUE(AudioManager::music);
  EXPECT_EQ(AudioManager::music->clipName, "music/level_test");
  EXPECT_TRUE(Played(GameConstants::ScatterSound));
  // The banner goes after three seconds.
  Frames(179);
  EXPECT_TRUE(b->infoPanel->activeSelf());
  // Three seconds are 180 frames at 60 a second, so the checks after 179 and 181 frames bracket
  // the moment with one frame to spare on either side.
  Frames(2);
  EXPECT_FALSE(b->infoPanel->activeSelf());
}

TEST_F(BoardLevelStartTest, ASecondLevelReusesThePiecesOfTheFirst) {
  BoardLevel second;
  second.levelId = 2;
  second.levelKey = "second";
  second.columns = 2;
  second.rows = 1;
  Start({BoardLevel{}, second});
  GameBoardView* b = OpenSettled(1);
  auto pieceCount = [] {
    int n = 0;
    for (engine::GameObject* root : engine::Scene::GetRootGameObjects()) {
      // Inactive objects are included, as hidden and pooled pieces would otherwise drop out of the
      // count.
      n += static_cast<int>(root->GetComponentsInChildren<PuzzlePiece>(true).size());
    }
    return n;
  };
  // Six positions, each with a home piece and a loose one.
  EXPECT_EQ(pieceCount(), 12);
  const PuzzlePiece* firstHome = b->boardPieces[0];
  Open(2);
  EXPECT_EQ(pieceCount(), 12) << "no piece was made for the second level";
  EXPECT_EQ(b->boardPieces[0], firstHome) << "the oldest free piece is handed out first";
  // The second level has two positions and so uses 4 of the 12 pieces, which leaves 8 free.
  EXPECT_EQ(PuzzlePiece::pool.size(), 8u);
  EXPECT_EQ(b->boardPieces[0]->data->spriteName, "piece_0");
  EXPECT_EQ(b->countText->text, "0 / 2");
}

TEST_F(BoardLevelStartTest, SavedProgressShowsItsPiecesAtOnceAndTheClockGoesOnFromTheResumeTime) {
  Start();
  SaveAttempt({1, 4}, 42);
  GameBoardView* b = Open();
  for (int p : {1, 4}) {
    const PuzzlePiece* home = b->boardPieces[static_cast<std::size_t>(p)];
    // With no fixed pieces the loose list has no gaps, so a grid position serves as the index into
    // both lists.
    const PuzzlePiece* loose = b->loosePieces[static_cast<std::size_t>(p)];
    EXPECT_TRUE(home->pieceObject->activeSelf());
    EXPECT_NE(home->animator->currentStateName(), GameConstants::PlacedAnimState) << "shown without the animation";
    EXPECT_TRUE(loose->placed);
    EXPECT_FALSE(loose->spawned);
    EXPECT_FALSE(loose->pieceObject->activeSelf());
  }
  EXPECT_EQ(SpawnedPositions(b), (std::set<int>{0, 2, 3, 5}));
  EXPECT_EQ(b->countText->text, "2 / 6");
  // The saved 42 seconds reach the clock with the first frame, so the text still shows zero
  // straight after opening.
  EXPECT_EQ(b->timerText->text, "00:00:00");
  Frames(1);
  EXPECT_EQ(b->timerText->text, "00:00:42");
}

TEST_F(BoardLevelStartTest, ALevelWithNothingLeftToPlaceCompletesAsItOpens) {
  Start();
  SaveAttempt({0, 1, 2, 3, 4, 5}, 17);
  GameBoardView* b = Open();
  EXPECT_TRUE(b->finished);
  EXPECT_TRUE(SpawnedPositions(b).empty());
  EXPECT_TRUE(Played(GameConstants::ScatterSound)) << "the scatter sound plays with nothing to scatter";
  EXPECT_TRUE(Played(GameConstants::LevelCompleteSound));
  const auto record = SaveManager::Load()->saveData->levels[0];
  EXPECT_TRUE(record->completed);
  // The completion time is the saved 17 seconds although the test has run no frame since opening.
  // Completing also empties the list of placed pieces, as the next check shows.
  EXPECT_EQ(record->completionTime, 17);
  EXPECT_EQ(record->placedPieces.Count(), 0);
  EXPECT_EQ(UnlockedAchievements(), std::vector<std::string>{"LEVEL_1"});
}

TEST_F(BoardLevelStartTest, ALayoutOfFixedPiecesOnlyIsCompleteAtOnce) {
  BoardLevel level;
  level.fixedPieces = {0, 1, 2, 3, 4, 5};
  Start(level);
  GameBoardView* b = Open();
  EXPECT_TRUE(b->loosePieces.empty());
  EXPECT_TRUE(b->finished);
  EXPECT_EQ(b->countText->text, "0 / 0");
  // No piece was ever marked as placed, so level 1 has no record to complete. The achievement is
  // reported all the same, so it does not depend on the save data.
  EXPECT_TRUE(SaveManager::GetRecord(1) == nullptr) << "completing records nothing without a record";
  EXPECT_EQ(UnlockedAchievements(), std::vector<std::string>{"LEVEL_1"});
}

TEST_F(BoardLevelStartTest, WhileProgressIsSuspendedTheWholePictureShowsAndNothingCompletes) {
  Start();
  SaveAttempt({2}, 30);
  GameState::progressSuspended = true;
  GameBoardView* b = Open();
  for (const PuzzlePiece* home : b->boardPieces) EXPECT_TRUE(home->pieceObject->activeSelf());
  // The board counts as finished although the saved record is not completed, and the 30 saved
  // seconds stay off the clock.
  EXPECT_TRUE(b->finished);
  EXPECT_EQ(b->elapsed, 0);
  EXPECT_EQ(SpawnedPositions(b), (std::set<int>{0, 1, 2, 3, 4, 5})) << "every loose piece still flies out";
  Frames(70);
  PuzzlePiece* piece = b->loosePieces[0];
  while (piece->rotationIndex != 0) piece->Rotate();
  // Upright and exactly at its home, the piece is where a perfect drag would leave it, so Drop
  // takes it as a snap.
  piece->rectTransform->SetLocalPosition({piece->data->x, piece->data->y, 0});
  piece->Drop();
  EXPECT_TRUE(SaveManager::GetRecord(1)->placedPieces.ContainsKey(100)) << "a snap is still recorded";
  // Forces the state in which nothing is left to place, so that suspension alone can keep
  // UpdateProgress from completing the record.
  for (PuzzlePiece* p : b->loosePieces) p->placed = true;
  b->UpdateProgress();
  EXPECT_FALSE(SaveManager::GetRecord(1)->completed);

  b->Restart();
  EXPECT_FALSE(GameState::progressSuspended);
  EXPECT_FALSE(b->finished);
  EXPECT_EQ(b->elapsed, 0) << "the resume time arrives with the first tick";
  // The two are position 2 from the saved attempt and position 0, whose snap was recorded during
  // the suspension.
  EXPECT_EQ(b->countText->text, "2 / 6");
}

TEST_F(BoardLevelStartTest, ScatterTargetsUseEverySlotOnceBeforeAnyIsUsedAgain) {
  struct Case {
    int columns, rows;
  };
  for (const Case& c : {Case{3, 1}, Case{4, 3}}) {
    SCOPED_TRACE(c.columns * c.rows);
    // SetUp runs once for the whole test, so the second case needs its own reset before it can
    // start a game with another level.
    testsupport::ResetGame();
    BoardLevel level;
    level.columns = c.columns;
    level.rows = c.rows;
    level.cell = 100;
    Start(level);
    GameBoardView* b = OpenSettled();
    std::vector<int> slotOf;
    for (const PuzzlePiece* p : b->loosePieces) {
      const engine::Vector2 at = PositionOf(p);
      int found = -1;
      for (std::size_t s = 0; s < level.slots.size(); ++s) {
        // A piece lands up to 50 units from its slot on each axis. The match is unambiguous as
        // long as two slots differ by more than 100 units on x or y; otherwise the later slot
        // would win.
        if (std::abs(at.x - level.slots[s].x) <= 50 && std::abs(at.y - level.slots[s].y) <= 50) {
          found = static_cast<int>(s);
        }
      }
      ASSERT_GE(found, 0) << "within 50 units of a slot on both axes";
      slotOf.push_back(found);
    }
    // The first pass over the slots covers at most 10 pieces. With 3 pieces all three slots must
    // differ; with 12 the first ten must, and pieces 10 and 11 begin a second pass, where they
    // must differ from each other.
    const std::size_t firstBlock = std::min<std::size_t>(slotOf.size(), 10);
    EXPECT_EQ(std::set<int>(slotOf.begin(), slotOf.begin() + static_cast<long>(firstBlock)).size(), firstBlock);
    if (slotOf.size() > 10) {
      EXPECT_NE(slotOf[10], slotOf[11]);
    }
    // The later a piece was scattered, the higher it is drawn.
    for (std::size_t i = 1; i < b->loosePieces.size(); ++i) {
      EXPECT_GT(b->loosePieces[i]->pieceObject->transform()->GetSiblingIndex(),
                b->loosePieces[i - 1]->pieceObject->transform()->GetSiblingIndex());
    }
  }
}

TEST_F(BoardLevelStartTest, WithMorePiecesThanAskedForFramePiecesAndTheirNeighboursComeFirst) {
  BoardLevel grid;  // 5 x 5: 16 on the frame, 9 inside
  grid.columns = 5;
  grid.rows = 5;
  grid.cell = 100;
  Start(grid);
  GameBoardView* b = Open();
  Rebuild(b);
  // The 16 frame pieces leave five places. Pieces 6, 7, 8 and 11 touch the frame. Piece 12 touches
  // only inside pieces, but 7 and 11 are already chosen, so it takes the last place and 13 is left
  // out. If only frame neighbours counted, 13 would be chosen instead of 12.
  b->SpawnPieces(21);
  std::set<int> expected;
  for (int p = 0; p < 25; ++p) {
    if (p % 5 == 0 || p % 5 == 4 || p < 5 || p >= 20) expected.insert(p);
  }
  // Then in list order those next to a chosen piece; 12, the centre, counts 7 chosen just before it.
  for (int p : {6, 7, 8, 11, 12}) expected.insert(p);
  EXPECT_EQ(SpawnedPositions(b), expected);

  // More frame pieces than asked for: a random choice among them.
  std::set<std::set<int>> seen;
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    engine::Random::InitState(seed);
    // Without a rebuild the pieces spawned under the previous seed would still be marked and would
    // be counted in this choice.
    Rebuild(b);
    b->SpawnPieces(5);
    const std::set<int> chosen = SpawnedPositions(b);
    EXPECT_EQ(chosen.size(), 5u);
    for (int p : chosen) EXPECT_TRUE(p % 5 == 0 || p % 5 == 4 || p < 5 || p >= 20) << p;
    seen.insert(chosen);
  }
  // Two seeds may happen to agree, so it is enough that the four do not all give the same set.
  EXPECT_GT(seen.size(), 1u);
}

TEST_F(BoardLevelStartTest, AwayFromTheFrameThePiecesNextToPlacedOnesComeFirstThenTheListOrder) {
  BoardLevel row;
  row.columns = 4;
  row.rows = 1;
  // In a single row every piece would lie on the frame, and the frame rule would hide the order
  // tested here.
  row.frameless = true;
  Start(row);
  GameBoardView* b = Open();
  struct Case {
    std::vector<int> placed;
    int count;
    std::set<int> chosen;
  };
  // With nothing placed the list order gives 0 and 1. With 3 placed, its neighbour 2 comes first,
  // and then 1 comes before 0 because it touches the piece just chosen. With 0 and 3 placed, both
  // remaining pieces touch a placed one.
  const Case cases[] = {
      {{}, 2, {0, 1}},
      {{3}, 1, {2}},
      {{3}, 2, {1, 2}},
      {{0, 3}, 2, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    b->ClearPieces();
    b->BuildPieces();
    // Progress is set on the pieces directly and not through the save data, which is why this loop
    // clears and builds but does not restore.
    for (int p : c.placed) b->loosePieces[static_cast<std::size_t>(p)]->HideAsPlaced();
    b->SpawnPieces(c.count);
    EXPECT_EQ(SpawnedPositions(b), c.chosen);
  }
}

TEST_F(BoardLevelStartTest, TheFirstPlayHintOpensOneSecondAfterTheBoardEvenWhenTheBoardIsLeft) {
  Start();
  ASSERT_TRUE(SaveManager::data().showFirstPlayHint);
  Open();
  // Closed before any of the counted frames runs, so the delay has to go on without an open board.
  ViewManager::Close(GameConstants::BoardViewName);
  Frames(59);
  const ViewBase* hint = ViewManager::Find(GameConstants::HintViewName);
  EXPECT_FALSE(hint->isOpen);
  Frames(2);
  EXPECT_TRUE(hint->isOpen);
  // Read back through Load, so the cleared flag is known to be saved and not just changed in
  // memory.
  EXPECT_FALSE(SaveManager::Load()->saveData->showFirstPlayHint);

  ViewManager::Close(GameConstants::HintViewName);
  Open();
  Frames(120);
  EXPECT_FALSE(hint->isOpen) << "shown once";
}

TEST_F(BoardLevelStartTest, TheButtonsGoThroughTheTransitionAndSettingsStopTheClock) {
  Start();
  GameBoardView* b = OpenSettled();
  AudioManager::activeSounds.clear();
  b->settingsButton->onClick.Invoke();
  EXPECT_TRUE(b->pausedBySettings);
  EXPECT_TRUE(Played(GameConstants::ClickSound));
  EXPECT_EQ(GameState::nextView, GameConstants::SettingsViewName);
  EXPECT_EQ(GameState::returnView, "");
  EXPECT_TRUE(ViewManager::Find(GameConstants::TransitionViewName)->isOpen);
  const float clock = b->elapsed;
  Frames(30);
  // Compared exactly, since a paused clock must not advance by even one frame's share.
  EXPECT_EQ(b->elapsed, clock);
  EXPECT_TRUE(b->isOpen) << "the board stays open under the settings panel";

  // The pending switch is a single pair of names, so this click overwrites the settings view
  // chosen above.
  b->backButton->onClick.Invoke();
  EXPECT_EQ(GameState::nextView, GameConstants::LevelSelectViewName);
  EXPECT_EQ(GameState::returnView, GameConstants::BoardViewName);
}

TEST_F(BoardLevelStartTest, HiddenFramePiecesCanBeShownAsSilhouettesUntilFivePiecesArePlaced) {
  BoardLevel grid;  // 4 x 3: 10 on the frame, 2 inside
  grid.columns = 4;
  grid.rows = 3;
  grid.cell = 100;
  Start(grid);
  struct Case {
    std::vector<int> placed;
    int silhouettes;
  };
  // Five minus the number of placed pieces, never below zero. Inside pieces 5 and 6 count as
  // placed too, so {0, 5, 6} leaves two silhouettes, and seven placed pieces still give 0.
  const Case cases[] = {{{}, 5}, {{0, 5, 6}, 2}, {{0, 1, 2, 3, 5}, 0}, {{0, 1, 2, 3, 4, 5, 6}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.silhouettes);
    // Pieces marked in the previous case would otherwise add to this case's count.
    SaveManager::Reset();
    for (int p : c.placed) SaveManager::MarkPiecePlaced(1, BoardLevel::IndexOf(p), 0);
    GameBoardView* b = Open();
    b->RevealHintPieces();
    int shown = 0;
    for (int p = 0; p < 12; ++p) {
      const PuzzlePiece* home = b->boardPieces[static_cast<std::size_t>(p)];
      const bool placed = std::find(c.placed.begin(), c.placed.end(), p) != c.placed.end();
      // Placed pieces are visible in their own right, so they are skipped and just the silhouettes
      // are counted.
      if (!home->pieceObject->activeSelf() || placed) continue;
      ++shown;
      EXPECT_TRUE(p != 5 && p != 6) << "inside pieces are never shown";
      EXPECT_EQ(home->image->color.r, 0);
      EXPECT_EQ(home->image->color.a, 0.5f);
      EXPECT_EQ(home->shadow->effectDistance.x, 0);
    }
    EXPECT_EQ(shown, c.silhouettes);
  }
  // Only three frame pieces: never more silhouettes than candidates; placing one makes it whole.
  testsupport::ResetGame();
  BoardLevel three;
  three.rows = 1;
  Start(three);
  GameBoardView* b = Open();
  b->RevealHintPieces();
  // Five silhouettes are wanted with nothing placed, but this level has three pieces, so all of
  // them show.
  for (const PuzzlePiece* home : b->boardPieces) EXPECT_TRUE(home->pieceObject->activeSelf());
  b->boardPieces[0]->SetPlaced(true, true);
  EXPECT_EQ(b->boardPieces[0]->image->color.r, 1);
  EXPECT_EQ(b->boardPieces[0]->shadow->effectDistance.x, 4);
}

TEST_F(BoardLevelStartTest, ASnapThatEndsAfterTheLevelStartedAgainChangesNothing) {
  Start();
  GameBoardView* b = OpenSettled();
  PuzzlePiece* piece = b->loosePieces[0];
  while (piece->rotationIndex != 0) piece->Rotate();
  piece->rectTransform->SetLocalPosition({piece->data->x, piece->data->y, 0});
  piece->Drop();
  // Both the current record and the save data have to go, or Open could restore the snap that was
  // just made.
  GameState::currentProgress = nullptr;
  SaveManager::Reset();  // start the level afresh before the glide ends
  Open();
  Frames(30);
  // Pieces are reused from a pool, so the end of the old glide could otherwise mark a piece that
  // now belongs to the new attempt.
  for (const PuzzlePiece* p : b->loosePieces) EXPECT_FALSE(p->placed);
  EXPECT_EQ(b->countText->text, "0 / 6");
}

// Levels the board cannot play give an empty board, one warning and no progress.
TEST_F(BoardLevelStartTest, AnUnplayableLevelGivesAnEmptyBoardAndOneWarning) {
  BoardLevel level;
  Prepare({level});
  pkg.Text("layouts/notJson", "{\"pieces\": [");
  pkg.Text("layouts/null", "null");
  pkg.Text("layouts/rejected", R"({"sheetName": "sheets/test", "pieces": [{"index": 1}], "slots": [{"x": 0, "y": 0}]})");
  // The playable level was written by Prepare, so emptying the slots here affects just the layout
  // text added next.
  level.slots.clear();
  pkg.Text("layouts/noSlots", level.LayoutJson());
  Launch();
  const std::pair<const char*, const char*> cases[] = {{"layouts/none", "is missing"},
                                                       {"layouts/notJson", "does not read"},
                                                       {"layouts/null", "no JSON value"},
                                                       {"layouts/rejected", "does not read"},
                                                       {"layouts/noSlots", "no scatter slot"}};
  for (const auto& [location, why] : cases) {
    SCOPED_TRACE(location);
    GameBoardView* b = OpenSettled();  // a good level first, then the broken one in its place
    // A copy that differs from the good level in its layout alone, so the warning can have no
    // other cause.
    LevelDefinition broken = *GameState::currentLevel;
    broken.layoutAsset = location;
    GameState::currentLevel = broken;
    // Capturing starts after the good level has opened, so the counts cover the broken one alone.
    engine::LogCapture log;
    // The fixture's Open would choose the good level again and replace the broken definition.
    ViewManager::Open(GameConstants::BoardViewName);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, why));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_TRUE(b->boardPieces.empty());
    EXPECT_TRUE(b->loosePieces.empty());
    EXPECT_EQ(b->countText->text, "0 / 0");
    // Half a second in which the clock of an empty board must stay at zero.
    Frames(30);
    EXPECT_EQ(b->timerText->text, "00:00:00");
    EXPECT_TRUE(SaveManager::data().levels.Count() == 0) << "no progress is written";
    EXPECT_TRUE(UnlockedAchievements().empty());
  }
}

TEST_F(BoardLevelStartTest, APieceWhoseSpriteTheSheetLacksHasNoPictureAndOneWarning) {
  BoardLevel level;
  level.missingSprite = 2;
  Start(level);
  engine::LogCapture log;
  GameBoardView* b = OpenSettled();
  // The home piece and its loose twin both lack the sprite, yet the warning comes once.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "nowhere"));
  for (PuzzlePiece* piece : {b->boardPieces[2], b->loosePieces[2]}) {
    EXPECT_EQ(piece->image->sprite, nullptr);
    EXPECT_FALSE(piece->image->enabled());
    // Tested at the piece's own centre, where a piece with a picture would be hit, so this one
    // cannot be picked up.
    EXPECT_FALSE(piece->HitTest(ScreenOf(PositionOf(piece)), true));
  }
  EXPECT_TRUE(b->loosePieces[1]->image->enabled());
  // The piece still counts among those to place.
  EXPECT_EQ(b->countText->text, "0 / 6");
}

TEST_F(BoardLevelStartTest, WithoutThePiecePrefabTheLevelCannotBeBuilt) {
  Prepare({BoardLevel{}});
  pkg.File("files/notAPrefab.json", "{");
  // Takes over the name the board builds its pieces from. This is done between Prepare, which adds
  // the game's own assets, and Launch, which starts the game on them.
  pkg.Entry(std::string(GameConstants::PiecePrefab), {{"kind", "prefab"}, {"file", "files/notAPrefab.json"}});
  Launch();
  engine::LogCapture log;
  GameBoardView* b = Open();
  // Logged as an error, whereas a layout that cannot be played gives a warning; the board ends up
  // empty in both cases.
  EXPECT_TRUE(log.Contains(engine::LogType::Error, GameConstants::PiecePrefab));
  EXPECT_TRUE(b->boardPieces.empty());
  EXPECT_EQ(b->countText->text, "0 / 0");
  EXPECT_EQ(SaveManager::data().levels.Count(), 0);
}

}  // namespace
}  // namespace game::testing
