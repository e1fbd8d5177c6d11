// The game's own screens, booted on the default package the build makes, drawn
// for real: the main menu, the hint popup above it, and the transition curtain
// covering the window at its midpoint.
#include "RenderTest.h"
#include "engine/Application.h"
#include "game/GameBoot.h"
#include "game/GameConstants.h"
#include "tests/support/GameReset.h"

using namespace engine;

namespace {
class GameScreensRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    testsupport::ResetGame();
    Screen::ReportSize(1920, 1080);
    Application::SetDataPath(std::string(PUZZLE_BINARY_DIR) + "/apps");
    ASSERT_TRUE(game::LoadGameScene(game::DefaultSceneFile()));
    PlayerLoop::Run(2, 1.0f / 60);
    game::ViewBase* menu = game::ViewManager::Find(game::GameConstants::MainMenuViewName);
    ASSERT_TRUE(menu && menu->isOpen);
  }
  void TearDown() override {
    testsupport::ResetGame();
    RenderTest::TearDown();
  }
};

TEST_F(GameScreensRenderTest, MainMenuFillsTheWindow) {
  RenderScene(1920, 1080);
  SaveFrame("game-main-menu");
  // The background reaches every corner: no black is left of the clear colour.
  for (auto [x, y] : {std::pair{2, 2}, {1917, 2}, {2, 1077}, {1917, 1077}}) {
    const Color c = Pixel(x, y);
    EXPECT_GT(c.r + c.g + c.b, 0.3f) << x << "," << y;
  }
  // The title's white letters near the top centre.
  bool white = false;
  for (int x = 700; x < 1220 && !white; ++x) {
    const Color c = Pixel(x, 1080 - 180);
    white = c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
  }
  EXPECT_TRUE(white);
}

TEST_F(GameScreensRenderTest, HintPopupDrawsItsPanelAboveTheMenu) {
  game::ViewManager::Open(game::GameConstants::HintViewName);
  RenderScene(1920, 1080);
  SaveFrame("game-hint-popup");
  // Panel colour at the centre-left, the dimmed menu outside it.
  EXPECT_TRUE(ColorNear(Pixel(960 - 400, 540 + 200), {0.97f, 0.96f, 0.93f}, 0.03f));
  const Color outside = Pixel(40, 540);
  EXPECT_LT(outside.r + outside.g + outside.b, 0.6f);
}

TEST_F(GameScreensRenderTest, CurtainCoversTheWindowAtItsMidpoint) {
  game::GameState::nextView = std::string(game::GameConstants::LevelSelectViewName);
  game::GameState::returnView = std::string(game::GameConstants::MainMenuViewName);
  game::ViewManager::Open(game::GameConstants::TransitionViewName);
  PlayerLoop::Run(30, 1.0f / 60);
  RenderScene(1920, 1080);
  SaveFrame("game-transition");
  for (auto [x, y] : {std::pair{5, 5}, {1900, 1000}, {300, 700}}) {
    EXPECT_TRUE(ColorNear(Pixel(x, y), {0.07f, 0.08f, 0.13f}, 0.03f)) << x << "," << y;
  }
}
}  // namespace
