/*
 * Runs the engine against one real SDL window: tests push SDL events or resize the window, step
 * the player loop once so the events are handled, then check Screen, Input and the pause reports.
 * The window outlives the single tests, so SetUp restores its size and clears scene and input
 * before each one.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MonoBehaviour.h"
#include "engine/PlayerLoop.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/backend/SdlWindow.h"

using namespace engine;

namespace {
class PauseLog : public MonoBehaviour {
 public:
  void OnApplicationPause(bool paused) override { reports.push_back(paused); }
  std::vector<bool> reports;
};

// One window for the binary (like the game): closing a GL context leaves a
// few bytes of the GL loader behind. The first frame's reports are kept for the
// pause test.
class WindowTest : public ::testing::Test {
 protected:
  // The log component is created before the window opens, so it also catches the reports of the
  // very first frames. The early return keeps the one window when the suite is set up again, as
  // with a repeated run.
  static void SetUpTestSuite() {
    if (window_) return;
    // The last argument 0 keeps a driver already set in the environment, so the tests can also run
    // on a real display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ResetEngine();
    auto* log = GameObject::Create("log")->AddComponent<PauseLog>();
    window_ = new SdlWindow();
    SdlWindow::Options o;
    o.width = 640;
    o.height = 360;
    o.vsync = false;
    ASSERT_TRUE(window_->Open(o));
    PlayerLoop::Step(0.016f);
    PlayerLoop::Step(0.016f);
    // Copied out because SetUp clears the scene and destroys this log.
    firstReports_ = log->reports;
  }
  void SetUp() override {
    ASSERT_TRUE(window_);
    // Not ResetEngine: it would take Screen's request handler from the open window.
    Scene::Clear();
    Input::Reset();
    SDL_SetWindowSize(window_->handle(), 640, 360);
    // Handles the resize before the new log exists, so what this frame reports does not count
    // towards the test.
    PlayerLoop::Step(0.016f);
    log_ = GameObject::Create("log")->AddComponent<PauseLog>();
  }
  void TearDown() override { Scene::Clear(); }
  void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(window_->handle());
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&e);
  }
  static inline SdlWindow* window_ = nullptr;
  static inline std::vector<bool> firstReports_;
  PauseLog* log_ = nullptr;
};
}  // namespace

TEST_F(WindowTest, ReportsRunningOnceWhenShownThenPauseOnMinimiseAndFocusLoss) {
  EXPECT_EQ(firstReports_, std::vector<bool>{false});
  PlayerLoop::Step(0.016f);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  PlayerLoop::Step(0.016f);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  PlayerLoop::Step(0.016f);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already paused: one report
  PlayerLoop::Step(0.016f);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);   // still without focus: stays paused
  PlayerLoop::Step(0.016f);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PlayerLoop::Step(0.016f);
  // In order: minimised, restored, focus lost together with minimised, focus back. The restore
  // without focus adds no entry.
  EXPECT_EQ(log_->reports, (std::vector<bool>{true, false, true, false}));
}

TEST_F(WindowTest, ScreenFollowsTheWindowAndServesSetResolution) {
  EXPECT_EQ(Screen::width(), 640);
  EXPECT_EQ(Screen::height(), 360);
  SDL_SetWindowSize(window_->handle(), 800, 500);
  PlayerLoop::Step(0.016f);
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 500);
  Screen::SetResolution(1024, 576, false);
  // Read without a step in between: SetResolution has to take effect at once, unlike a resize made
  // through SDL.
  EXPECT_EQ(Screen::width(), 1024);
  EXPECT_EQ(Screen::height(), 576);
  EXPECT_FALSE(Screen::fullScreen());
  Screen::SetResolution(1920, 1080, true);
  EXPECT_TRUE(Screen::fullScreen());
  // This bit is also part of SDL_WINDOW_FULLSCREEN_DESKTOP, so either kind of full screen passes.
  EXPECT_TRUE(SDL_GetWindowFlags(window_->handle()) & SDL_WINDOW_FULLSCREEN);
  Screen::SetFullScreen(false);
  EXPECT_FALSE(Screen::fullScreen());
  EXPECT_FALSE(SDL_GetWindowFlags(window_->handle()) & SDL_WINDOW_FULLSCREEN);
}

TEST_F(WindowTest, EventsReachInputWithTheOriginAtTheBottomLeft) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = SDL_GetWindowID(window_->handle());
  e.motion.x = 10;
  e.motion.y = 20;
  SDL_PushEvent(&e);
  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.button = SDL_BUTTON_RIGHT;
  b.button.x = 10;
  b.button.y = 20;
  SDL_PushEvent(&b);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_r;
  SDL_PushEvent(&k);
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.y = -2;
  // A flipped wheel reports the opposite sign, so -2 has to arrive as 2.
  w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  SDL_PushEvent(&w);
  PlayerLoop::Step(0.016f);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 10);
  // SDL counts rows from the top: row 20 of 360 is row 339 from the bottom.
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 360 - 1 - 20);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 2);
}

TEST_F(WindowTest, ClosingTheWindowAsksTheLoopToEnd) {
  // The window is shared, so this holds only while no earlier test has queued a quit.
  EXPECT_FALSE(window_->closeRequested());
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  PlayerLoop::Step(0.016f);
  EXPECT_TRUE(window_->closeRequested());
}
