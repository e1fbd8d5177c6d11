// The piece's own rules: the snap window, turning, the shadow, the pool, the
// fly-out and the drag scale.
#include <cmath>

#include "BoardFixture.h"
#include "engine/Random.h"
#include "game/services/SaveManager.h"

namespace game::testing {
namespace {

using engine::Vector2;
using testsupport::BoardLevel;

// Calls the piece's methods directly instead of going through mouse events, so each rule is
// checked apart from the board's picking.
class PuzzlePieceTest : public BoardTest {
 protected:
  // A settled board of the default test level (six loose pieces); answers its first loose piece.
  PuzzlePiece* Settled() {
    // The board must be settled before a test moves a piece, since a fly-out still running would
    // move and turn it as well.
    Start();
    board = OpenSettled();
    AudioManager::activeSounds.clear();
    return board->loosePieces[0];
  }
  // Null until Settled runs and set anew by each call; tests that open a board themselves use a
  // local pointer instead.
  GameBoardView* board = nullptr;
};

// The offset must be less than 40 on both axes: 39.9 hits, 40 misses, and (-40, 39) misses because
// one axis is enough to fail. Four turns bring the index back to 0, so that case hits again.
TEST_F(PuzzlePieceTest, ADropSnapsOnlyUnturnedAndStrictlyInsideFortyUnitsOnEachAxis) {
  struct Case {
    float dx, dy;
    int turns;
    bool hit;
  };
  const Case cases[] = {
      {39.9f, 39.9f, 0, true}, {-39.9f, -39.9f, 0, true}, {40, 0, 0, false},  {0, 40, 0, false},
      {0, -40, 0, false},      {-40, 39, 0, false},       {0, 0, 1, false},   {0, 0, 2, false},
      {0, 0, 3, false},        {10, -20, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy << " turned " << c.turns);
    // A hit leaves the piece in the level's record, which would make a later miss look like a
    // recorded snap, so each case starts from a fresh game.
    testsupport::ResetGame();
    PuzzlePiece* piece = Settled();
    const engine::Vector2 home{piece->data->x, piece->data->y};
    // The depth of 5 lets the check below see that a snap brings z back to 0 as well.
    piece->rectTransform->SetLocalPosition({home.x + c.dx, home.y + c.dy, 5});
    while (piece->rotationIndex != 0) piece->Rotate();
    for (int i = 0; i < c.turns; ++i) piece->Rotate();
    // Turning makes sounds too; only those of the pick-up and the drop matter from here.
    AudioManager::activeSounds.clear();
    piece->PickUp();
    piece->Drop();
    EXPECT_EQ(piece->placed, c.hit);
    EXPECT_EQ(Played(GameConstants::SnapSound), c.hit);
    EXPECT_EQ(Played(GameConstants::DropMissSound), !c.hit);
    auto record = SaveManager::GetRecord(1);
    // There may be no record at all after a miss, so the pointer is tested before its pieces are
    // looked up.
    EXPECT_EQ(record && record->placedPieces.ContainsKey(piece->data->index), c.hit);
    // A third of a second, longer than the glide, so a hit has come to rest exactly at home.
    Frames(20);
    if (c.hit) {
      EXPECT_NEAR(PositionOf(piece).x, home.x, 0.01f);
      EXPECT_NEAR(PositionOf(piece).y, home.y, 0.01f);
      EXPECT_NEAR(piece->rectTransform->localPosition().z, 0, 0.01f);
    } else {
      EXPECT_NEAR(PositionOf(piece).x, home.x + c.dx, 0.01f) << "a miss stays where it was dropped";
      EXPECT_EQ(piece->rotationIndex, c.turns % 4);
    }
  }
}

TEST_F(PuzzlePieceTest, TheSnapRecordsTheClockInWholeSecondsAndShowsTheHomePieceAfterTheGlide) {
  PuzzlePiece* piece = Settled();
  while (piece->rotationIndex != 0) piece->Rotate();
  // Recorded as 59: the fraction is cut off, not rounded up to 60.
  board->elapsed = 59.9f;
  piece->rectTransform->SetLocalPosition({piece->data->x + 30, piece->data->y, 0});
  piece->Drop();
  EXPECT_EQ(SaveManager::GetRecord(1)->resumeTime, 59);
  // Written to the file at once.
  auto saved = SaveManager::Load();
  ASSERT_TRUE(saved && saved->saveData);
  EXPECT_TRUE(saved->saveData->levels[0]->placedPieces.ContainsKey(piece->data->index));

  // Looked up by the index in its data, which the loose piece and its home piece share, not by its
  // place in the list.
  PuzzlePiece* home = GameBoardView::FindPieceByIndex(board->boardPieces, piece->data->index);
  ASSERT_NE(home, nullptr);
  Frames(17);  // 0.283 s
  EXPECT_TRUE(piece->pieceObject->activeSelf());
  EXPECT_FALSE(home->pieceObject->activeSelf());
  // 19 frames in all, about 0.317 s. Together with the check at 17 frames this pins the swap from
  // loose to home piece to around 0.3 s.
  Frames(2);
  EXPECT_FALSE(piece->pieceObject->activeSelf());
  EXPECT_TRUE(home->pieceObject->activeSelf());
  EXPECT_EQ(home->animator->currentStateName(), GameConstants::PlacedAnimState);
}

TEST_F(PuzzlePieceTest, FourTurnsComeBackToTheStartWithASoundEachAndAPlacedPieceIgnoresEverything) {
  PuzzlePiece* piece = Settled();
  // The scatter may have turned the piece, so the turns are counted from its current index: from
  // 3, for instance, the next is 0.
  const int start = piece->rotationIndex;
  for (int i = 1; i <= 4; ++i) {
    piece->Rotate();
    EXPECT_EQ(piece->rotationIndex, (start + i) % 4);
    // Each step is 90 degrees on the image, checked without running a frame, so the turn has to be
    // immediate.
    EXPECT_NEAR(piece->image->transform()->localEulerAngles().z, 90.0f * static_cast<float>(piece->rotationIndex),
                0.01f);
  }
  EXPECT_EQ(Sounds(), std::vector<std::string>(4, std::string(GameConstants::RotateSound)));

  AudioManager::activeSounds.clear();
  piece->HideAsPlaced();
  // Shown again on purpose: the calls below must be refused because the piece is placed, not
  // because it is hidden.
  piece->pieceObject->SetActive(true);
  const engine::Vector3 before = piece->rectTransform->localPosition();
  const int turn = piece->rotationIndex;
  piece->Rotate();
  piece->PickUp();
  piece->DragBy({100, 100, 0});
  piece->Drop();
  piece->SpawnAt({500, 500, 0});
  EXPECT_EQ(piece->rotationIndex, turn);
  EXPECT_FALSE(piece->lifted);
  EXPECT_TRUE(piece->rectTransform->localPosition() == before);
  EXPECT_TRUE(Sounds().empty());
  const engine::Vector2 centre = ScreenOf(PositionOf(piece));
  // The second argument decides whether a placed piece can be hit: with false it is passed over,
  // with true the same point finds it.
  EXPECT_FALSE(piece->HitTest(centre, false));
  EXPECT_TRUE(piece->HitTest(centre, true));
}

TEST_F(PuzzlePieceTest, TheShadowFallsRightAndDownOnScreenWhateverTheTurn) {
  PuzzlePiece* piece = Settled();
  struct Case {
    int turn;
    engine::Vector2 resting, lifted;
  };
  // The shadow turns with the image, so its offset is turned back the other way. At turn 1 the
  // lifted offset is (-12, -12); a quarter turn maps (x, y) to (-y, x), which gives (12, -12) on
  // screen, the same as at turn 0.
  const Case cases[] = {{0, {6, -6}, {12, -12}}, {1, {-6, -6}, {-12, -12}}, {2, {-6, 6}, {-12, 12}},
                        {3, {6, 6}, {12, 12}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turn);
    piece->rotationIndex = c.turn;
    piece->SetLifted(false);
    EXPECT_EQ(piece->shadow->effectDistance.x, c.resting.x);
    EXPECT_EQ(piece->shadow->effectDistance.y, c.resting.y);
    piece->SetLifted(true);
    EXPECT_EQ(piece->shadow->effectDistance.x, c.lifted.x);
    EXPECT_EQ(piece->shadow->effectDistance.y, c.lifted.y);
    // Turned by the image's rotation, the offset points right and down in the window.
    piece->ApplyRotation(0);
    const engine::Vector3 onScreen =
        piece->image->transform()->localRotation() * engine::Vector3{c.lifted.x, c.lifted.y, 0};
    EXPECT_NEAR(onScreen.x, 12, 0.01f);
    EXPECT_NEAR(onScreen.y, -12, 0.01f);
  }
  // Without a shadow nothing changes, the lifted flag included.
  piece->SetLifted(false);
  // SetLifted gives up before it touches the flag when there is no shadow, so lifted keeps the
  // false set just above.
  piece->shadow = nullptr;
  piece->SetLifted(true);
  EXPECT_FALSE(piece->lifted);
}

TEST_F(PuzzlePieceTest, ThePoolIsFirstInFirstOutAndHoldsAPieceOnce) {
  Start();
  engine::Transform* parent = engine::GameObject::Create("Parent")->AddComponent<engine::RectTransform>();
  PuzzlePiece* a = PuzzlePiece::Get(parent);
  PuzzlePiece* b = PuzzlePiece::Get(parent);
  PuzzlePiece* c = PuzzlePiece::Get(parent);
  ASSERT_TRUE(a && b && c);
  // Leftovers of an earlier use, which recycling has to clear before the piece is handed out
  // again.
  a->placed = true;
  a->linked.push_back(b);
  PuzzlePiece::Recycle(a);
  // A second entry for the same piece would let two later calls of Get return it to two owners.
  PuzzlePiece::Recycle(a);
  EXPECT_EQ(PuzzlePiece::pool.size(), 1u);
  EXPECT_FALSE(a->placed);
  EXPECT_TRUE(a->linked.empty());
  // While pooled, a piece is parked under layer 1's object; Get moves it to the parent it is
  // given.
  EXPECT_EQ(a->pieceObject->transform()->parent(), ViewManager::GetLayer(1)->layerObject->transform());
  PuzzlePiece::Recycle(b);
  PuzzlePiece::Recycle(c);
  // Handed out in the order they were recycled; last in, first out would give c first.
  EXPECT_EQ(PuzzlePiece::Get(parent), a);
  EXPECT_EQ(PuzzlePiece::Get(parent), b);
  EXPECT_EQ(PuzzlePiece::Get(parent), c);
  EXPECT_EQ(c->pieceObject->transform()->parent(), parent);
  EXPECT_TRUE(PuzzlePiece::pool.empty());
}

TEST_F(PuzzlePieceTest, AScatteredPieceGrowsFromTheOriginToItsTargetAndTurnsInOneSecond) {
  Start();
  GameBoardView* b = Open();
  for (PuzzlePiece* p : b->loosePieces) {
    EXPECT_TRUE(p->spawned);
    EXPECT_TRUE(p->pieceObject->activeSelf());
  }
  Frames(1);
  PuzzlePiece* piece = b->loosePieces[0];
  // After one frame of sixty the piece has barely begun to grow.
  EXPECT_LT(piece->rectTransform->localScale().x, 0.1f);
  EXPECT_LT(PositionOf(piece).magnitude(), 200.0f) << "starts from the scatter area's origin";
  // The 59 frames here complete the second begun above. Where the piece stands then is taken as
  // the target, and five more frames must not move it.
  const engine::Vector2 target = [&] {
    Frames(59);
    return PositionOf(piece);
  }();
  Frames(5);
  EXPECT_EQ(PositionOf(piece).x, target.x);
  EXPECT_NEAR(piece->rectTransform->localScale().x, 1, 1e-5f);
  float z = piece->image->transform()->localEulerAngles().z;
  // Adding 360 before taking the remainder brings a slightly negative angle into the range from 0
  // to 360.
  EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), 90.0f * static_cast<float>(piece->rotationIndex), 0.05f);
  // Spawning again does nothing until the piece is given its record again.
  piece->SpawnAt({900, 900, 0});
  Frames(70);
  EXPECT_EQ(PositionOf(piece).x, target.x);
  // Giving the record again resets the piece: not spawned, hidden and back at the origin, so the
  // next SpawnAt works.
  piece->SetData(piece->data);
  EXPECT_FALSE(piece->spawned);
  EXPECT_FALSE(piece->pieceObject->activeSelf());
  EXPECT_EQ(PositionOf(piece).x, 0);
  piece->SpawnAt({900, 900, 0});
  Frames(70);
  EXPECT_NEAR(PositionOf(piece).x, 900, 0.01f);
}

TEST_F(PuzzlePieceTest, ThePickInTheScatterAreasFrameAgreesWithTheWindowPointTest) {
  PuzzlePiece* piece = Settled();
  piece->rectTransform->SetLocalPosition({300, -200, 0});
  piece->rectTransform->SetLocalScale({0.8f, 0.8f, 1});
  for (int turn = 0; turn < 4; ++turn) {
    piece->rotationIndex = turn;
    piece->ApplyRotation(0);
    int opaque = 0;
    // Steps of 7 units from -120 to 120 give 35 points on each axis, reaching past the piece on
    // all sides, so misses are compared as well as hits.
    for (float dx = -120; dx <= 120; dx += 7) {
      for (float dy = -120; dy <= 120; dy += 7) {
        const Vector2 p{300 + dx, -200 + dy};
        // The same point is asked for twice, once in the scatter area's frame and once as a window
        // point; position, scale and turn must be undone alike on both paths.
        const bool inParent = piece->HitTestInParent(p, false);
        EXPECT_EQ(piece->HitTest(ScreenOf(p), false), inParent) << turn << ": " << dx << ", " << dy;
        opaque += inParent ? 1 : 0;
      }
    }
    // 80 % of a 200-unit piece, less its transparent corner.
    EXPECT_GT(opaque, 400);
    // At 0.8 the piece is 160 units wide and at most 23 grid points fall on it along each axis,
    // 529 in all; a higher count would mean hits outside the piece.
    EXPECT_LT(opaque, 530);
  }
  // Scaled to nothing, as at the first moment of its fly-out, it covers no point.
  piece->rectTransform->SetLocalScale({0, 0, 1});
  // Even its own centre is no hit, as a scale of zero can't be undone to find a point on the
  // picture.
  EXPECT_FALSE(piece->HitTestInParent({300, -200}, false));
}

TEST_F(PuzzlePieceTest, ADragMovesByTheMouseMovementOverTheCanvasScale) {
  PuzzlePiece* piece = Settled();
  struct Case {
    int width, height;
    float unitsPerPixel;
  };
  // The figures follow the larger of 3840 / width and 2160 / height: 2560x1080 gives 1.5 and 2, so
  // 2 applies, and 1280x720 gives 3 both ways.
  const Case cases[] = {{1920, 1080, 2}, {1920, 1200, 2}, {3840, 2160, 1}, {2560, 1080, 2}, {1280, 720, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    engine::Screen::SetResolution(c.width, c.height, false);
    // The piece isn't put back between cases, so each one measures the change from where the last
    // drag left it.
    const engine::Vector3 before = piece->rectTransform->localPosition();
    piece->DragBy({100, 50, 3});
    const engine::Vector3 after = piece->rectTransform->localPosition();
    EXPECT_NEAR(after.x - before.x, 100 * c.unitsPerPixel, 0.01f);
    EXPECT_NEAR(after.y - before.y, 50 * c.unitsPerPixel, 0.01f);
    EXPECT_NEAR(after.z - before.z, 3, 0.001f) << "z is added unscaled";
  }
}

TEST_F(PuzzlePieceTest, OnlyAPlacedLoosePieceHighlightsForItsNeighbours) {
  BoardLevel level;
  // Makes the second board piece a fixed one, which must not highlight even for a true neighbour.
  level.fixedPieces = {1};
  Start(level);
  GameBoardView* b = OpenSettled();
  PuzzlePiece* home0 = b->boardPieces[0];  // kind 1, neighbours 101 and 103
  PuzzlePiece* home1 = b->boardPieces[1];  // kind 2, neighbour of 100
  home0->SetPlaced(true, false);
  // Piece 0 is placed, so only the missing neighbourhood can keep it from highlighting here.
  home0->HighlightIfNeighbour(BoardLevel::IndexOf(2));
  EXPECT_NE(home0->animator->currentStateName(), GameConstants::HighlightAnimState) << "not a neighbour";
  home1->HighlightIfNeighbour(BoardLevel::IndexOf(0));
  EXPECT_NE(home1->animator->currentStateName(), GameConstants::HighlightAnimState) << "a fixed piece";
  PuzzlePiece* loose = b->loosePieces[0];
  loose->HighlightIfNeighbour(BoardLevel::IndexOf(1));
  EXPECT_NE(loose->animator->currentStateName(), GameConstants::HighlightAnimState) << "not placed";
  // The pick-up animation has the same condition: it does nothing while the piece isn't placed,
  // and plays on home0 below, which is.
  loose->PlayPickUpWhenPlaced();
  EXPECT_NE(loose->animator->currentStateName(), GameConstants::PickUpAnimState);
  // Placed, not fixed and asked by a true neighbour: with all three met, the highlight plays.
  home0->HighlightIfNeighbour(BoardLevel::IndexOf(3));
  EXPECT_EQ(home0->animator->currentStateName(), GameConstants::HighlightAnimState);
  home0->PlayPickUpWhenPlaced();
  EXPECT_EQ(home0->animator->currentStateName(), GameConstants::PickUpAnimState);
}

}  // namespace
}  // namespace game::testing
