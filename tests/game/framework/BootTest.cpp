/*
 * Checks start-up from the scene file to the open main menu, and the changes of screen that
 * follow. Booting sets the data path, loads the scene and runs a few frames, in which the package
 * is initialised and the framework registers its screens. A change of screen is asked for through
 * two names in GameState, the screen to open and the one to close, and by opening the transition
 * screen. The curtain's relay then sends 1, which opens and closes the named screens, and 2, which
 * closes the curtain.
 */
#include <string>

#include "GameFixture.h"
#include "engine/Debug.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/ScriptedInput.h"
#include "game/GameBoot.h"
#include "game/GameConstants.h"
#include "game/framework/GameLauncher.h"
#include "game/framework/TransitionView.h"
#include "game/screens/HintPopupView.h"
#include "game/screens/MainMenuView.h"
#include "tests/support/TestPackage.h"

namespace game::testing {
namespace {

class BootTest : public GameTest {
 protected:
  // Boots the game's real scene on the package the build made.
  void BootDefaultGame() {
    // The data path has to be set before the scene loads, because the package is looked for under
    // it during the frames that follow.
    engine::Application::SetDataPath(BuiltGameFolder());
    ASSERT_TRUE(LoadGameScene(DefaultSceneFile()));
    Frames(3);  // Start, the package's initialisation, then the framework
  }
  // False both for a closed screen and for a name that no registered screen has, so a test that
  // expects false does not show that the screen exists.
  static bool IsOpen(std::string_view name) {
    ViewBase* v = ViewManager::Find(name);
    return v && v->isOpen;
  }
};

// A window size and the canvas expected for it. The window is divided by the smaller of width /
// 3840 and height / 2160, so the canvas never falls below 3840 by 2160. For 2560 x 1080 that is
// min(0.667, 0.5) = 0.5, giving 5120 x 2160; for 1920 x 1200 it is min(0.5, 0.556) = 0.5, giving
// 3840 x 2400.
struct WindowCase {
  int width, height;
  float canvasWidth, canvasHeight;
};

class CanvasSizeTest : public BootTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(CanvasSizeTest, CanvasIsTheReferenceOrLargerAlongTheLongerAxis) {
  engine::Screen::SetResolution(GetParam().width, GetParam().height, false);
  engine::GameObject* root = engine::GameObject::Create("UIRoot");
  root->AddComponent<engine::RectTransform>();
  GameFramework::SetupScreen(root);
  EXPECT_NEAR(ViewManager::canvasWidth, GetParam().canvasWidth, 0.01f);
  EXPECT_NEAR(ViewManager::canvasHeight, GetParam().canvasHeight, 0.01f);
  // Screen setup also makes the UI root the host of the audio sources, so no sound can play before
  // it has run.
  EXPECT_EQ(AudioManager::host.get(), root);
  ASSERT_EQ(ViewManager::layers.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasSizeTest,
                         ::testing::Values(WindowCase{1920, 1080, 3840, 2160}, WindowCase{1280, 720, 3840, 2160},
                                           WindowCase{2560, 1080, 5120, 2160}, WindowCase{1920, 1200, 3840, 2400}));

// After a change of the window's size (another shape, leaving full screen) the layers and the
// screens in them take the new canvas size at the next frame, as at start-up.
TEST_F(BootTest, AResizedWindowResizesTheCanvasTheLayersAndTheOpenScreens) {
  engine::Screen::SetResolution(1920, 1080, true);
  BootDefaultGame();
  ASSERT_TRUE(IsOpen(GameConstants::MainMenuViewName));
  auto sizeOf = [](engine::GameObject* go) {
    // The cast is unchecked, so this may only be given objects whose transform is a RectTransform,
    // as the layers' and screens' objects are.
    return static_cast<engine::RectTransform*>(go->transform())->sizeDelta();
  };
  // The cases run one after another in the same booted game, so each resize starts from the canvas
  // the previous one left. The square window gives min(0.281, 0.5), hence 3840 x 3840: there the
  // canvas grows in height, at 2560 x 1080 in width.
  for (const WindowCase& c : {WindowCase{1080, 1080, 3840, 3840}, WindowCase{2560, 1080, 5120, 2160},
                              WindowCase{1280, 720, 3840, 2160}, WindowCase{1920, 1200, 3840, 2400}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::SetResolution(c.width, c.height, false);
    Frames(1);
    EXPECT_NEAR(ViewManager::canvasWidth, c.canvasWidth, 0.01f);
    EXPECT_NEAR(ViewManager::canvasHeight, c.canvasHeight, 0.01f);
    const engine::Vector2 canvas{ViewManager::canvasWidth, ViewManager::canvasHeight};
    for (const auto& layer : ViewManager::layers) {
      EXPECT_EQ(sizeOf(layer->layerObject.get()), canvas) << "layer " << layer->layerId;
      for (ViewBase* v : layer->openViews) EXPECT_EQ(sizeOf(v->viewObject.get()), canvas) << v->viewName;
    }
  }
  // A screen opened afterwards takes the current size too.
  ViewManager::Open(GameConstants::HintViewName);
  ViewBase* hint = ViewManager::Find(GameConstants::HintViewName);
  ASSERT_TRUE(hint->isOpen);
  // The canvas of the last case above, 1920 x 1200; changing the order of the cases changes this
  // value.
  EXPECT_EQ(sizeOf(hint->viewObject.get()), (engine::Vector2{3840, 2400}));
}

TEST_F(BootTest, WithoutAUiRootSetupStopsAtOnce) {
  GameFramework::SetupScreen(nullptr);
  EXPECT_EQ(ViewManager::canvasWidth, 600);
  EXPECT_TRUE(ViewManager::layers.empty());
  EXPECT_FALSE(AudioManager::host);
  // Start-up still registers the screens; the menu cannot open without its prefab.
  testsupport::TestPackage empty;
  // An empty package is mounted so that the menu's prefab is looked up and not found, which leaves
  // the menu registered but closed.
  testsupport::MountDefault(empty);
  GameFramework::Init(nullptr);
  EXPECT_EQ(ViewManager::views.size(), 6u);
  EXPECT_FALSE(IsOpen(GameConstants::MainMenuViewName));
}

TEST_F(BootTest, ScreensAreRegisteredInTickOrderWithTheirLayers) {
  GameFramework::CreateViews();
  const std::pair<std::string_view, int> expected[] = {
      {GameConstants::BoardViewName, 6}, {GameConstants::MainMenuViewName, 3}, {GameConstants::LevelSelectViewName, 4},
      {GameConstants::SettingsViewName, 8}, {GameConstants::HintViewName, 7}, {GameConstants::TransitionViewName, 9}};
  ASSERT_EQ(ViewManager::views.size(), 6u);
  // Compared by position, so moving a registration fails the test even when each screen keeps its
  // layer.
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(ViewManager::views[i]->viewName, expected[i].first);
    EXPECT_EQ(ViewManager::views[i]->layerId, expected[i].second);
  }
}

TEST_F(BootTest, TheSceneBootsToTheMainMenuOnTheDefaultPackage) {
  // Created before booting, since the start-up message is logged while the scene starts.
  engine::LogCapture log;
  BootDefaultGame();
  EXPECT_TRUE(log.Contains(engine::LogType::Log, GameConstants::StartupLogMessage));
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  EXPECT_TRUE(IsOpen(GameConstants::MainMenuViewName));
  EXPECT_EQ(assets::YooAssets::DefaultPackage()->PackageName(), GameConstants::AssetPackageName);
  ASSERT_TRUE(ViewManager::uiRoot);
  EXPECT_EQ(ViewManager::uiRoot->name(), "UIRoot");
}

TEST_F(BootTest, AFailedPackageStillStartsTheFramework) {
  engine::Application::SetDataPath(::testing::TempDir() + "no-such-game");
  engine::LogCapture log;
  // The scene is named by its full path in the built game because the data path now leads to a
  // folder that does not exist.
  ASSERT_TRUE(LoadGameScene(BuiltGameFolder() + "/scenes/Game.json"));
  Frames(3);
  EXPECT_EQ(ViewManager::views.size(), 6u);
  EXPECT_FALSE(IsOpen(GameConstants::MainMenuViewName));
  // The count covers the whole start, so the menu that then fails to open must not log an error of
  // its own.
  EXPECT_EQ(log.Count(engine::LogType::Error), 1) << "the package reports its missing manifest once";
}

TEST_F(BootTest, TheFirstTickMeasuresFromTheFrameworksFirstUse) {
  engine::PlayerLoop::Run(4, 0.25f);  // engine time 1.0
  GameFramework::SetPaused(false);     // first use
  EXPECT_FALSE(GameState::paused);
  // Four frames of 0.25 s put the engine at 1.0 when the framework is first used, and that becomes
  // the starting point. The tick at 1.5 thus measures 0.5 s and not the whole time since the
  // engine started.
  EXPECT_FLOAT_EQ(GameFramework::lastTickTime, 1.0f);
  engine::PlayerLoop::Run(2, 0.25f);
  GameFramework::Tick();
  EXPECT_FLOAT_EQ(GameFramework::lastTickTime, 1.5f);
}

TEST_F(BootTest, PauseReportsReachTheGameState) {
  BootDefaultGame();
  EXPECT_TRUE(GameState::paused) << "paused until the engine first reports otherwise";
  engine::PlayerLoop::ReportApplicationPause(false);
  EXPECT_FALSE(GameState::paused);
  engine::PlayerLoop::ReportApplicationPause(true);
  EXPECT_TRUE(GameState::paused);
}

TEST_F(BootTest, ATransitionRunsOnTheCurtainsOwnAnimation) {
  BootDefaultGame();
  // The main menu's start request, as its handler makes it.
  GameState::nextView = std::string(GameConstants::LevelSelectViewName);
  GameState::returnView = std::string(GameConstants::MainMenuViewName);
  ViewManager::Open(GameConstants::TransitionViewName);
  ASSERT_TRUE(IsOpen(GameConstants::TransitionViewName));
  auto* curtain = ViewManager::GetView<TransitionView>();
  ASSERT_TRUE(curtain->relay);

  // Covered after half a second: the next screen opens below, the old one closes.
  int frames = 0;
  while (IsOpen(GameConstants::MainMenuViewName) && frames < 120) Frames(1), ++frames;
  // The lower bound shows that the change waits for the animation and does not happen on opening.
  // The limit of 120 frames makes a curtain that never covers fail instead of looping for ever.
  EXPECT_GT(frames, 20);
  EXPECT_TRUE(IsOpen(GameConstants::LevelSelectViewName));
  // The curtain has to stay open past the change, or the swap of screens beneath it would be seen.
  EXPECT_TRUE(IsOpen(GameConstants::TransitionViewName));
  // At its end the curtain closes itself.
  while (IsOpen(GameConstants::TransitionViewName) && frames < 240) Frames(1), ++frames;
  EXPECT_FALSE(IsOpen(GameConstants::TransitionViewName));
  EXPECT_EQ(GameState::nextView, GameConstants::LevelSelectViewName) << "the names are never cleared";

  // And back: the curtain starts its animation from the beginning again.
  GameState::nextView = std::string(GameConstants::MainMenuViewName);
  GameState::returnView = std::string(GameConstants::LevelSelectViewName);
  ViewManager::Open(GameConstants::TransitionViewName);
  // Ninety frames must take in the whole animation, both the signal that swaps the screens and the
  // one that closes the curtain.
  Frames(90);
  EXPECT_TRUE(IsOpen(GameConstants::MainMenuViewName));
  EXPECT_FALSE(IsOpen(GameConstants::LevelSelectViewName));
  EXPECT_FALSE(IsOpen(GameConstants::TransitionViewName));
}

TEST_F(BootTest, ASettingsStyleRequestOpensAboveAndClosesOnlyThePanel) {
  BootDefaultGame();
  GameState::nextView = std::string(GameConstants::SettingsViewName);
  // With no screen to close, the menu stays open under the settings panel. The way back below is
  // the reverse: nextView is empty, so nothing opens and only the panel closes.
  GameState::returnView.clear();
  ViewManager::Open(GameConstants::TransitionViewName);
  Frames(90);
  EXPECT_TRUE(IsOpen(GameConstants::SettingsViewName));
  EXPECT_TRUE(IsOpen(GameConstants::MainMenuViewName));
  GameState::nextView.clear();
  GameState::returnView = std::string(GameConstants::SettingsViewName);
  ViewManager::Open(GameConstants::TransitionViewName);
  Frames(90);
  EXPECT_FALSE(IsOpen(GameConstants::SettingsViewName));
  EXPECT_TRUE(IsOpen(GameConstants::MainMenuViewName));
}

TEST_F(BootTest, RelaySignalsDriveTheChange) {
  BootDefaultGame();
  ViewManager::Open(GameConstants::TransitionViewName);
  auto* curtain = ViewManager::GetView<TransitionView>();
  GameState::nextView = std::string(GameConstants::LevelSelectViewName);
  GameState::returnView = std::string(GameConstants::MainMenuViewName);
  // Called by hand with no frame in between, so the screens must change inside the call itself.
  // The names were set after the curtain opened and still count, which shows that they are read
  // when the signal arrives.
  curtain->relay->Relay(1);
  EXPECT_TRUE(IsOpen(GameConstants::LevelSelectViewName));
  EXPECT_FALSE(IsOpen(GameConstants::MainMenuViewName));
  // A second 1 reopens the open screen (only its OnOpen) and finds the old one closed.
  curtain->relay->Relay(1);
  EXPECT_TRUE(IsOpen(GameConstants::LevelSelectViewName));
  // A name no screen bears is ignored.
  GameState::nextView = "NoSuchScreen";
  curtain->relay->Relay(1);
  // The unknown name before it must not stop the curtain from closing.
  curtain->relay->Relay(2);
  EXPECT_FALSE(IsOpen(GameConstants::TransitionViewName));
}

TEST_F(BootTest, TheHintPopupOpensAndClosesDirectly) {
  BootDefaultGame();
  ViewManager::Open(GameConstants::HintViewName);
  ASSERT_TRUE(IsOpen(GameConstants::HintViewName));
  EXPECT_FALSE(IsOpen(GameConstants::TransitionViewName));
  auto* hint = ViewManager::GetView<HintPopupView>();
  ASSERT_TRUE(hint->closeButton);
  // A marker value: closing the popup directly must leave the request for the next screen alone,
  // unlike a change through the curtain.
  GameState::nextView = "untouched";
  // A real click on the button: the panel's centre is the window's, the button 340 units below it.
  engine::ScriptedInput input;
  // The same scale as the canvas uses, to turn canvas units into window pixels. In a 1920 x 1080
  // window s is 0.5, so the button lies 170 pixels below the centre; y grows upwards, hence the
  // subtraction.
  const float s = std::min(engine::Screen::width() / 3840.0f, engine::Screen::height() / 2160.0f);
  input.ClickAt(engine::ScriptedInput::NextFrame(),
                {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f - 340 * s});
  Frames(2);
  EXPECT_FALSE(IsOpen(GameConstants::HintViewName));
  EXPECT_TRUE(IsOpen(GameConstants::MainMenuViewName));
  EXPECT_EQ(GameState::nextView, "untouched");
  // Music is kept apart from activeSounds, so the menu's track does not add to this count.
  EXPECT_EQ(AudioManager::activeSounds.size(), 1u) << "the click sound plays";
  EXPECT_EQ(AudioManager::activeSounds[0]->clipName, GameConstants::ClickSound);
}

}  // namespace
}  // namespace game::testing
