// The board drawn for real on a drawn test level of 40 pieces that fills the
// picture area: mid-scatter, mid-play with a held piece, and completed, at
// three window sizes. The frames are kept in render-shots to look at.
#include <filesystem>
#include <memory>
#include <string>

#include "RenderTest.h"
#include "engine/Application.h"
#include "engine/ui/ScriptedInput.h"
#include "game/board/GameBoardView.h"
#include "game/board/PuzzlePiece.h"
#include "game/framework/ViewManager.h"
#include "tests/support/BoardGame.h"
#include "tests/support/GameReset.h"

using namespace engine;
using testsupport::BoardLevel;

namespace {

// Each test starts from a freshly booted game with the board open. The number of frames it then
// runs picks its moment: 24 lands in the scatter, 70 lies past it.
class BoardRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    testsupport::ResetGame();
    // mkdtemp rewrites the X's in place, so it needs a writable string, and pattern holds the real
    // folder name only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "puzzle-board-render-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    Application::SetPersistentDataPath(folder_);
    game::SaveManager::data().showFirstPlayHint = false;
    // Eight by five cells of 240 units make the 40 pieces and a picture of 1920 by 1200, which is
    // where the 960 and 600 in PictureAt come from.
    level_.columns = 8;
    level_.rows = 5;
    level_.cell = 240;
    level_.fixedPieces = {0};
    level_.slots = BoardLevel::SlotsAroundThePicture();
    testsupport::AddBoardGame(pkg_, std::filesystem::path(PUZZLE_BINARY_DIR) / "apps" / "DefaultPackage", {level_});
    Screen::ReportSize(1920, 1080);
    ASSERT_TRUE(testsupport::StartBoardGame(pkg_));
    game::SaveManager::data().showFirstPlayHint = false;  // the menu's opening read the (empty) save
    testsupport::ChooseLevel(level_);
    testsupport::OpenBoard();
    board_ = game::ViewManager::GetView<game::GameBoardView>();
    ASSERT_TRUE(board_ && board_->isOpen);
  }
  void TearDown() override {
    input_.reset();
    testsupport::ResetGame();
    Application::SetPersistentDataPath("");
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the teardown.
    std::filesystem::remove_all(folder_, ec);
    RenderTest::TearDown();
  }
  // Drops loose pieces at their homes, unturned.
  void PlaceLoosePieces(std::size_t count) {
    // The tests count on placed pieces keeping their index in loosePieces: after 18 are placed,
    // number 3 is a placed one and number 25 is still loose.
    for (std::size_t i = 0; i < count && i < board_->loosePieces.size(); ++i) {
      game::PuzzlePiece* p = board_->loosePieces[i];
      p->rotationIndex = 0;
      p->rectTransform->SetLocalPosition({p->data->x, p->data->y, 0});
      p->Drop();
    }
    board_->UpdateProgress();
    PlayerLoop::Run(30, 1.0f / 60);
  }
  // Turns board units from the centre into window pixels from the bottom left. With a scale of 0.5
  // at 1920 x 1080, (300, -100) becomes (1110, 490). It reads the current Screen size, so a new
  // size must be reported first.
  static Vector2 ScreenOf(Vector2 p) {
    const float s = game::GameBoardView::CanvasScale();
    return {Screen::width() / 2.0f + p.x * s, Screen::height() / 2.0f + p.y * s};
  }
  // The picture's colour at a board point.
  Color PictureAt(Vector2 p) const {
    // The picture is read from its top-left corner with y going down: board point (-800, 480) is
    // picture pixel (160, 120).
    return level_.PixelAt(static_cast<int>(p.x + 960), static_cast<int>(600 - p.y));
  }

  testsupport::TestPackage pkg_;
  BoardLevel level_;
  std::string folder_;
  game::GameBoardView* board_ = nullptr;
  std::unique_ptr<ScriptedInput> input_;
};

struct Size {
  int width, height;
};
const Size kSizes[] = {{1280, 720}, {1920, 1080}, {2560, 1080}};
std::string Name(const char* what, Size s) {
  return std::string("board-") + what + "-" + std::to_string(s.width) + "x" + std::to_string(s.height);
}

TEST_F(BoardRenderTest, MidScatterThePiecesFlyOutOverTheTable) {
  PlayerLoop::Run(24, 1.0f / 60);
  for (Size s : kSizes) {
    RenderScene(s.width, s.height);
    SaveFrame(Name("scatter", s));
    // The table reaches the window's corners.
    const Color corner = Pixel(3, 3);
    // The clear colour is black, which gives 0 against 0 and fails the strict comparison.
    EXPECT_GT(corner.g + corner.b, corner.r) << "felt, not the clear colour";
    EXPECT_GT(corner.g, 0.03f);
  }
}

TEST_F(BoardRenderTest, MidPlayAHeldPieceIsDrawnAboveTheOthers) {
  PlayerLoop::Run(70, 1.0f / 60);
  PlaceLoosePieces(18);
  game::PuzzlePiece* held = board_->loosePieces[25];
  held->rectTransform->SetLocalPosition({300, -100, 0});  // over the unfinished picture
  input_ = std::make_unique<ScriptedInput>();
  for (Size s : kSizes) {
    Screen::ReportSize(s.width, s.height);
    // The press has to fall on the very frame that RenderScene steps, and ScreenOf needs the size
    // reported just above.
    const int f = ScriptedInput::NextFrame();
    input_->MoveAt(f, ScreenOf({300, -100})).PressAt(f);
    RenderScene(s.width, s.height);
    ASSERT_EQ(board_->heldPiece, held);
    EXPECT_TRUE(held->lifted);
    SaveFrame(Name("play", s));
    // Well below the number of pieces, so drawing them one call at a time would fail.
    EXPECT_LT(renderer_->gl().drawCalls(), 20);
    // A placed piece shows its part of the picture.
    const Vector2 home{board_->loosePieces[3]->data->x, board_->loosePieces[3]->data->y};
    const Vector2 px = ScreenOf(home);
    EXPECT_TRUE(ColorNear(Pixel(static_cast<int>(px.x), static_cast<int>(px.y)), PictureAt(home), 0.08f));
    // Let go before the next size, so that its press is a new one.
    input_->ReleaseAt(ScriptedInput::NextFrame());
    PlayerLoop::Run(1, 1.0f / 60);
  }
}

TEST_F(BoardRenderTest, CompletedThePictureIsWholeInItsFrame) {
  PlayerLoop::Run(70, 1.0f / 60);
  PlaceLoosePieces(board_->loosePieces.size());
  ASSERT_TRUE(board_->finished);
  for (Size s : kSizes) {
    RenderScene(s.width, s.height);
    SaveFrame(Name("complete", s));
    EXPECT_LT(renderer_->gl().drawCalls(), 20);
    // All four points lie inside the picture, which reaches 960 units sideways and 600 up and down
    // from the centre. The rim point at 640 is 40 units above its top edge.
    for (Vector2 p : {Vector2{-800, 480}, Vector2{110, -110}, Vector2{700, -300}, Vector2{-300, 200}}) {
      const Vector2 px = ScreenOf(p);
      EXPECT_TRUE(ColorNear(Pixel(static_cast<int>(px.x), static_cast<int>(px.y)), PictureAt(p), 0.08f))
          << s.width << ": " << p.x << ", " << p.y;
    }
    // The wooden frame just outside the picture.
    const Vector2 rim = ScreenOf({0, 640});
    const Color wood = Pixel(static_cast<int>(rim.x), static_cast<int>(rim.y));
    EXPECT_GT(wood.r, wood.g);
    EXPECT_GT(wood.g, wood.b);
  }
}

}  // namespace
