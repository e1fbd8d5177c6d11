// Play with the mouse and the keys, frame by frame: pick-up, drag, drop, turns,
// the panel, the clock and completion.
#include "BoardFixture.h"
#include "achievements/StoreClient.h"

namespace game::testing {
namespace {

using engine::KeyCode;
using engine::Vector2;
using testsupport::BoardLevel;

// Counts the achievement reports that reach the store client.
class CountingClient final : public achievements::StoreClient {
 public:
  // Keeps a reference, not a copy: names land in the list of the test that made the client, so
  // that list has to outlive the last report.
  explicit CountingClient(std::vector<std::string>& set) : set_(set) {}
  bool Init() override { return true; }
  void RunFrame() override {}
  void SetWarningMessageHook(achievements::WarningMessageHook) override {}
  // Each call adds an entry, so a name reported twice shows up twice in the list.
  bool SetAchievement(const char* name) override {
    set_.emplace_back(name);
    return true;
  }
  bool StoreStats() override { return true; }
  void Shutdown() override {}

 private:
  std::vector<std::string>& set_;
};

// The mouse helpers convert canvas points to window points, so tests press in the same coordinates
// the pieces are placed in. Button 0, the default, picks up and drops; button 1 turns.
class BoardPlayTest : public BoardTest {
 protected:
  // A settled board whose loose pieces are unturned and laid out in a row at y = -700.
  GameBoardView* Settle(const BoardLevel& level = {}) {
    Start(level);
    GameBoardView* b = OpenSettled();
    // The six pieces of the default level land at x = -1000, -600, -200, 200, 600 and 1000. At 200
    // units a piece they don't overlap, so a press on one can't reach its neighbour.
    float x = -1000;
    for (PuzzlePiece* p : b->loosePieces) {
      // The index is written directly instead of being reached through Rotate, so the image's
      // angle and the shadow's offset, which depend on it, have to be brought in line by hand.
      p->rotationIndex = 0;
      p->ApplyRotation(0);
      p->UpdateShadowOffset();
      p->rectTransform->SetLocalPosition({x, -700, 0});
      x += 400;
    }
    // Forgets the sounds of the opening, so that Played answers only for what the test itself
    // does.
    AudioManager::activeSounds.clear();
    return b;
  }
  // The mouse over points of the board.
  void Press(Vector2 canvas, int button = 0) { Mouse(ScreenOf(canvas), button, true); }
  void Release(Vector2 canvas, int button = 0) { Mouse(ScreenOf(canvas), button, false); }
  void MoveTo(Vector2 canvas) { MoveMouse(ScreenOf(canvas)); }
};

TEST_F(BoardPlayTest, APressAndReleaseNearHomeSnapsCountsAtOnceAndShowsThePictureAfterTheGlide) {
  GameBoardView* b = Settle();
  PuzzlePiece* piece = b->loosePieces[3];
  // 25 and 30 units away from home, both inside the snap window of 40 units on each axis.
  const Vector2 near{piece->data->x + 25, piece->data->y - 30};
  piece->rectTransform->SetLocalPosition({near.x, near.y, 0});
  Press(near);
  EXPECT_EQ(b->heldPiece, piece);
  EXPECT_TRUE(piece->lifted);
  EXPECT_EQ(piece->animator->currentStateName(), GameConstants::PickUpAnimState);
  // The last sibling is drawn over the others, so a picked-up piece isn't hidden by the loose
  // pieces it passes.
  EXPECT_EQ(piece->pieceObject->transform()->GetSiblingIndex(), b->scatterArea->transform()->childCount() - 1);
  Release(near);
  EXPECT_EQ(b->heldPiece, nullptr);
  EXPECT_TRUE(piece->placed);
  EXPECT_EQ(b->countText->text, "1 / 6");
  PuzzlePiece* home = b->boardPieces[3];
  // The count has gone up already, but the home piece stays hidden while the loose one glides
  // towards it; otherwise the picture would show twice.
  EXPECT_FALSE(home->pieceObject->activeSelf());
  // 18 frames of 1/60 s make 0.3 s, by which time the glide is over and the home piece has taken
  // the loose one's place.
  Frames(18);
  EXPECT_TRUE(home->pieceObject->activeSelf());
  EXPECT_EQ(home->animator->currentStateName(), GameConstants::PlacedAnimState);
  EXPECT_FALSE(piece->pieceObject->activeSelf());
  // A press over the placed piece picks nothing; its release counts nothing.
  Press(near);
  EXPECT_EQ(b->heldPiece, nullptr);
  Release(near);
  EXPECT_EQ(b->countText->text, "1 / 6");
}

TEST_F(BoardPlayTest, ADragFollowsTheMouseAtTwoUnitsAPixelAndKeepsTheGrabOffset) {
  GameBoardView* b = Settle();
  PuzzlePiece* piece = b->loosePieces[0];
  const Vector2 start = PositionOf(piece);
  // Grabbed away from its centre. If the centre jumped to the cursor, the piece would end at
  // start.x + 240 instead of start.x + 200.
  const Vector2 grab{start.x + 40, start.y + 20};
  Press(grab);
  // Five steps of 40 by 20 units, which is 20 by 10 pixels each, add up to 200 by 100 units.
  for (int i = 1; i <= 5; ++i) MoveTo({grab.x + 40.0f * static_cast<float>(i), grab.y + 20.0f * static_cast<float>(i)});
  EXPECT_NEAR(PositionOf(piece).x, start.x + 200, 0.01f);
  EXPECT_NEAR(PositionOf(piece).y, start.y + 100, 0.01f);
  Release({grab.x + 200, grab.y + 100});
  EXPECT_TRUE(Played(GameConstants::DropMissSound));
  EXPECT_FALSE(piece->placed);
  EXPECT_NEAR(PositionOf(piece).x, start.x + 200, 0.01f) << "a miss stays where it was dropped";
}

TEST_F(BoardPlayTest, APressOnATransparentCornerReachesThePieceBelow) {
  GameBoardView* b = Settle();
  PuzzlePiece* below = b->loosePieces[0];
  PuzzlePiece* above = b->loosePieces[1];
  // The upper piece's transparent top-left corner lies over the middle of the lower one.
  below->rectTransform->SetLocalPosition({0, 0, 0});
  // A 200-unit piece centred here spans x from -5 to 195 and y from -195 to 5, so the point (0, 0)
  // is only 5 units in from its left and top edges, within the transparent corner.
  above->rectTransform->SetLocalPosition({95, -95, 0});
  above->pieceObject->transform()->SetAsLastSibling();
  Press({0, 0});
  EXPECT_EQ(b->heldPiece, below);
  Release({0, 0});
  above->pieceObject->transform()->SetAsLastSibling();  // the pick-up put the lower piece on top
  // Now 25 units in from both edges, past the transparent corner, so the upper piece takes the
  // press itself.
  Press({20, -20});
  EXPECT_EQ(b->heldPiece, above);
  Release({20, -20});
}

TEST_F(BoardPlayTest, ARightClickTurnsThePieceItBeganAndEndedOnOrElseTheHeldPiece) {
  GameBoardView* b = Settle();
  PuzzlePiece* a = b->loosePieces[0];
  PuzzlePiece* pb = b->loosePieces[1];
  PuzzlePiece* c = b->loosePieces[2];
  const Vector2 atA = PositionOf(a), atB = PositionOf(pb), atC = PositionOf(c), nowhere{0, 900};
  struct Case {
    const char* name;
    bool holdC;
    Vector2 down, up;
    std::vector<int> turns;  // of a, b, c
  };
  // A piece turns by itself when press and release are both on it. When they differ, the turn goes
  // to the held piece, or to none if nothing is held.
  const Case cases[] = {
      {"A to A", false, atA, atA, {1, 0, 0}},
      {"A to B, nothing held", false, atA, atB, {0, 0, 0}},
      {"A to B, C held", true, atA, atB, {0, 0, 1}},
      {"A to nowhere, C held", true, atA, nowhere, {0, 0, 1}},
      {"C to C, C held", true, atC, atC, {0, 0, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Clears the turn left by the case before, so each expected value is 0 or 1.
    for (PuzzlePiece* p : {a, pb, c}) p->rotationIndex = 0;
    if (k.holdC) {
      Press(atC);
      ASSERT_EQ(b->heldPiece, c);
      // Held apart from the cursor, so the right button's presses find the other pieces.
      if (k.down.x != atC.x) c->rectTransform->SetLocalPosition({atC.x, 400, 0});
    }
    Press(k.down, 1);
    Release(k.up, 1);
    EXPECT_EQ(a->rotationIndex, k.turns[0]);
    EXPECT_EQ(pb->rotationIndex, k.turns[1]);
    EXPECT_EQ(c->rotationIndex, k.turns[2]);
    // The piece remembered at the press is forgotten at the release, whether or not it turned; a
    // leftover would pair with a later release.
    EXPECT_EQ(b->rightClickPiece, nullptr);
    if (k.holdC) {
      // C has been turned once in each case that holds it, so this drop can't snap it home. A miss
      // leaves it where it is, hence the move back to its place in the row.
      Release(k.up);
      c->rectTransform->SetLocalPosition({atC.x, atC.y, 0});
    }
  }
}

TEST_F(BoardPlayTest, RTurnsOnlyAHeldPieceAndNotAfterCompletion) {
  GameBoardView* b = Settle();
  PuzzlePiece* piece = b->loosePieces[0];
  // Nothing is held yet, so the key must neither turn a piece nor make a sound.
  Tap(KeyCode::R);
  for (const PuzzlePiece* p : b->loosePieces) EXPECT_EQ(p->rotationIndex, 0);
  EXPECT_FALSE(Played(GameConstants::RotateSound));
  Press(PositionOf(piece));
  Tap(KeyCode::R);
  EXPECT_EQ(piece->rotationIndex, 1);
  EXPECT_TRUE(Played(GameConstants::RotateSound));
  // Set by hand while the piece is still held, so only the finished flag can be what stops the
  // next turn.
  b->finished = true;
  Tap(KeyCode::R);
  EXPECT_EQ(piece->rotationIndex, 1);
  Release(PositionOf(piece));
}

TEST_F(BoardPlayTest, EscapeTogglesThePanelAtAnyTimeAndTheBannerStillEndsAtThreeSeconds) {
  Start();
  GameBoardView* b = Open();
  Tap(KeyCode::Escape);
  EXPECT_FALSE(b->infoPanel->activeSelf());
  Tap(KeyCode::Escape);
  EXPECT_TRUE(b->infoPanel->activeSelf());
  // 180 frames are the banner's three seconds. Hiding and showing the panel by key neither stops
  // nor restarts that countdown, so the panel shown again still closes.
  Frames(180);
  EXPECT_FALSE(b->infoPanel->activeSelf());
  b->finished = true;
  Tap(KeyCode::Escape);
  EXPECT_TRUE(b->infoPanel->activeSelf());
  Tap(KeyCode::Escape);
  EXPECT_FALSE(b->infoPanel->activeSelf());
}

TEST_F(BoardPlayTest, TheClockShowsWholeSecondsAndStandsStillWhileTheGameIsPaused) {
  Start();
  GameBoardView* b = Open();
  // One frame later the clock is at about 59.87 s and shows 59, as it cuts off rather than rounds.
  // Nine more frames bring it to about 60.02 s, which shows as one minute.
  b->elapsed = 59.85f;
  Frames(1);
  EXPECT_EQ(b->timerText->text, "00:00:59");
  Frames(9);
  EXPECT_EQ(b->timerText->text, "00:01:00");
  GameFramework::SetPaused(true);
  const float clock = b->elapsed;
  // About 3.3 s, enough for the banner to run out although the clock doesn't move.
  Frames(200);
  EXPECT_EQ(b->elapsed, clock);
  EXPECT_FALSE(b->infoPanel->activeSelf()) << "the banner counts down while paused";
  GameFramework::SetPaused(false);
  Frames(1);
  EXPECT_GT(b->elapsed, clock);
}

TEST_F(BoardPlayTest, TheLastDropCompletesTheLevelInTheSameFrameAndAPlayedLevelReportsNoAchievement) {
  std::vector<std::string> reported;
  achievements::Install(std::make_unique<CountingClient>(reported));
  BoardLevel pair;
  pair.columns = 2;
  pair.rows = 1;
  GameBoardView* b = Settle(pair);
  // The first round completes a fresh level, the second one a level whose record is already
  // completed.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    PuzzlePiece* first = b->loosePieces[0];
    PuzzlePiece* last = b->loosePieces[1];
    first->rectTransform->SetLocalPosition({first->data->x, first->data->y, 0});
    Press({first->data->x, first->data->y});
    Release({first->data->x, first->data->y});
    EXPECT_FALSE(b->finished);
    // Cut to whole seconds these are stored as 125 and 80, so the second round must replace the
    // first one's time.
    b->elapsed = round == 0 ? 125.7f : 80.2f;
    const Vector2 home{last->data->x, last->data->y};
    last->rectTransform->SetLocalPosition({home.x, home.y, 0});
    Press(home);
    // Cleared between press and release, so the completion sound found below must come from the
    // drop.
    AudioManager::activeSounds.clear();
    Release(home);
    EXPECT_EQ(b->countText->text, "2 / 2");
    EXPECT_TRUE(b->finished);
    EXPECT_TRUE(b->infoPanel->activeSelf());
    EXPECT_TRUE(Played(GameConstants::LevelCompleteSound));
    EXPECT_TRUE(last->pieceObject->activeSelf()) << "before the snap's glide ends";
    EXPECT_EQ(reported, std::vector<std::string>{"LEVEL_1"}) << "once, for the first completion only";
    // Read back through Load instead of from the running game's state, so the completion must have
    // been saved by now.
    const auto record = SaveManager::Load()->saveData->levels[0];
    EXPECT_TRUE(record->completed);
    EXPECT_EQ(record->completionTime, round == 0 ? 125 : 80);
    // Completion empties the placed pieces, leaving no half-done board to resume.
    EXPECT_EQ(record->placedPieces.Count(), 0);
    const float clock = b->elapsed;
    Frames(30);
    EXPECT_EQ(b->elapsed, clock) << "the clock stops";
    EXPECT_TRUE(b->infoPanel->activeSelf());
    // Play it again as level select would start it: with its completed record.
    GameState::currentProgress = SaveManager::GetRecord(1);
    Open();
    // 70 frames outlast the one-second fly-out, so the pieces no longer move when the next round
    // places them.
    Frames(70);
    // The fly-out may leave pieces turned, and a turned piece doesn't snap. The drop goes by the
    // index, so resetting it is enough here.
    for (PuzzlePiece* p : b->loosePieces) p->rotationIndex = 0;
  }
}

TEST_F(BoardPlayTest, ACompletionWithinThreeSecondsShowsThePanelUntilTheBannerEnds) {
  BoardLevel one;
  one.columns = 1;
  one.rows = 1;
  Start(one);
  GameBoardView* b = Open();
  // A little over one second: the piece has finished its fly-out, but the three-second banner is
  // still counting.
  Frames(65);
  PuzzlePiece* piece = b->loosePieces[0];
  piece->rotationIndex = 0;
  piece->rectTransform->SetLocalPosition({0, 0, 0});
  // Hides the banner first, so the panel seen after the drop must have been shown by the
  // completion.
  Tap(KeyCode::Escape);
  EXPECT_FALSE(b->infoPanel->activeSelf());
  Press({0, 0});
  Release({0, 0});
  EXPECT_TRUE(b->finished);
  EXPECT_TRUE(b->infoPanel->activeSelf());
  // With the 65 frames above this passes 180, so the banner's countdown ends and closes the panel
  // even though the completion had opened it.
  Frames(120);
  EXPECT_FALSE(b->infoPanel->activeSelf());
}

}  // namespace
}  // namespace game::testing
