// The menus of the default package drawn for real at three window sizes: the main
// menu with its art, the settings panel above it, and the level select. The frames
// are written to the build folder's render-shots to be looked at.
#include <string>

#include "RenderTest.h"
#include "engine/Application.h"
#include "game/GameBoot.h"
#include "game/GameConstants.h"
#include "game/framework/GameState.h"
#include "game/framework/TransitionView.h"
#include "game/screens/LevelSelectView.h"
#include "game/screens/MainMenuView.h"
#include "tests/support/GameReset.h"

using namespace engine;

namespace {

struct WindowSize {
  int width, height;
};

class MenuScreensRenderTest : public RenderTest, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    testsupport::ResetGame();
    Screen::ReportSize(W(), H());
    Application::SetDataPath(std::string(PUZZLE_BINARY_DIR) + "/apps");
    ASSERT_TRUE(game::LoadGameScene(game::DefaultSceneFile()));
    PlayerLoop::Run(3, 1.0f / 60);
    ASSERT_TRUE(game::ViewManager::Find(game::GameConstants::MainMenuViewName)->isOpen);
  }
  void TearDown() override {
    testsupport::ResetGame();
    RenderTest::TearDown();
  }
  static int W() { return GetParam().width; }
  static int H() { return GetParam().height; }
  static float Scale() { return std::min(W() / 3840.0f, H() / 2160.0f); }
  std::string Name(const std::string& screen) const {
    return "menus-" + screen + "-" + std::to_string(W()) + "x" + std::to_string(H());
  }
  // A screen change through the curtain, run to its end.
  static void Change(std::string_view next, std::string_view close) {
    game::TransitionView::RequestChange(next, close);
    PlayerLoop::Run(90, 1.0f / 60);
  }
};

TEST_P(MenuScreensRenderTest, TheMainMenuShowsItsButtonsAndArtAtEverySize) {
  PlayerLoop::Run(30, 1.0f / 60);
  RenderScene(W(), H());
  SaveFrame(Name("main"));
  const float s = Scale();
  // The play button's green at the centre, a little above it.
  const Color play = Pixel(W() / 2, static_cast<int>(H() / 2.0f + 60 * s));
  EXPECT_GT(play.g, play.r + 0.2f);
  EXPECT_GT(play.g, play.b + 0.15f);
  // The sun, anchored to the top-left corner: its yellow face.
  const Color sun = Pixel(static_cast<int>(340 * s), static_cast<int>(H() - 340 * s));
  EXPECT_GT(sun.r, 0.85f);
  EXPECT_GT(sun.g, 0.55f);
  EXPECT_LT(sun.b, 0.6f);
  // The camera, anchored to the bottom-right corner: its dark body beside the lens.
  const Color camera = Pixel(static_cast<int>(W() - 440 * s - 160 * s), static_cast<int>(360 * s - 80 * s));
  EXPECT_LT(camera.r + camera.g + camera.b, 1.2f);
}

TEST_P(MenuScreensRenderTest, TheSettingsPanelDimsTheMenuAndShowsItsControls) {
  PlayerLoop::Run(30, 1.0f / 60);
  RenderScene(W(), H());
  const Color before = Pixel(W() / 10, H() / 2);
  Change(game::GameConstants::SettingsViewName, "");
  RenderScene(W(), H());
  SaveFrame(Name("settings"));
  const Color after = Pixel(W() / 10, H() / 2);
  EXPECT_LT(after.r + after.g + after.b, (before.r + before.g + before.b) * 0.6f) << "dimmed behind the panel";
  // The music slider's green fill, left of its knob at full volume.
  const float s = Scale();
  const Color fill = Pixel(static_cast<int>(W() / 2.0f + 330 * s), static_cast<int>(H() / 2.0f + 200 * s));
  EXPECT_GT(fill.g, fill.r + 0.2f);
}

TEST_P(MenuScreensRenderTest, TheLevelSelectShowsItsTitleButtonsAndRow) {
  Change(game::GameConstants::LevelSelectViewName, game::GameConstants::MainMenuViewName);
  ASSERT_TRUE(game::ViewManager::Find(game::GameConstants::LevelSelectViewName)->isOpen);
  RenderScene(W(), H());
  SaveFrame(Name("levelselect"));
  const float s = Scale();
  // The back button's blue, anchored to the top-left corner, right of its label.
  const Color back = Pixel(static_cast<int>((300 + 185) * s), static_cast<int>(H() - (190 - 40) * s));
  EXPECT_GT(back.b, back.r + 0.3f);
  // The row's panel is darker than the background beside it.
  const Color row = Pixel(W() / 2, static_cast<int>(290 * s + 180 * s));
  const Color beside = Pixel(W() / 2, static_cast<int>(40 * s));
  EXPECT_LT(row.r + row.g + row.b, beside.r + beside.g + beside.b);
  auto* view = game::ViewManager::GetView<game::LevelSelectView>();
  EXPECT_EQ(view->slots.size(), game::GameState::levels.size());
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreensRenderTest,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{1920, 1080}, WindowSize{2560, 1080}),
                         [](const auto& test) {
                           return std::to_string(test.param.width) + "x" + std::to_string(test.param.height);
                         });

}  // namespace
