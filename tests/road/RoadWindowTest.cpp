// The whole road in the real window (SDL's offscreen video driver, a real GL
// context, the SDL mixer on the dummy audio driver): the scripted mouse and keys
// are pushed as SDL events, so they reach the game through the window's own event
// pump as a player's would. The game is then started afresh in a second process,
// with a window of its own, on what the first run saved. Each screen's frame goes
// to the build folder's road-shots to be looked at.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/Application.h"
#include "engine/AudioDevice.h"
#include "engine/Debug.h"
#include "engine/FrameRenderer.h"
#include "engine/PlayerLoop.h"
#include "engine/backend/MixerAudioDevice.h"
#include "engine/backend/SceneRenderer.h"
#include "engine/backend/SdlWindow.h"
#include "game/GameBoot.h"
#include "tests/support/GameReset.h"
#include "tests/support/Road.h"

namespace {

// The game as the executable runs it: window, renderer, mixer, scene.
class GameWindow : public testsupport::RoadInput {
 public:
  bool Open(int width, int height) {
    engine::SdlWindow::Options o;
    o.width = width;
    o.height = height;
    o.vsync = false;
    if (!window_.Open(o)) return false;
    renderer_ = std::make_unique<engine::SceneRenderer>();
    if (!renderer_->Init()) return false;
    engine::FrameRenderer::Install(renderer_.get());
    auto mixer = std::make_unique<engine::MixerAudioDevice>();
    if (!mixer->Open()) return false;
    engine::AudioDevice::Install(std::move(mixer));
    engine::Application::SetDataPath(std::string(PUZZLE_BINARY_DIR) + "/apps");
    return game::LoadGameScene(game::DefaultSceneFile());
  }

  void Move(engine::Vector2 screen) override {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    WindowPoint(screen, e.motion.x, e.motion.y);
    SDL_PushEvent(&e);
    Frames(1);
  }
  void Button(int button, bool down) override {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button == 0 ? SDL_BUTTON_LEFT : button == 1 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    WindowPoint(last_, e.button.x, e.button.y);
    SDL_PushEvent(&e);
    Frames(1);
  }
  void Key(engine::KeyCode key, bool down) override {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key == engine::KeyCode::R ? SDLK_r : SDLK_UNKNOWN;
    SDL_PushEvent(&e);
    Frames(1);
  }
  void Frames(int n) override {
    for (int i = 0; i < n; ++i) {
      engine::PlayerLoop::Step(1.0f / 60.0f);
      window_.Present();
    }
  }
  void Shot(const std::string& name) {
    const auto dir = std::filesystem::path(PUZZLE_BINARY_DIR) / "road-shots";
    std::filesystem::create_directories(dir);
    renderer_->gl().SavePng((dir / (name + ".png")).string());
  }

 private:
  // Window points, origin at the top left, from window pixels with the origin at the bottom left.
  void WindowPoint(engine::Vector2 screen, Sint32& x, Sint32& y) {
    last_ = screen;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.handle(), &w, &h);
    x = static_cast<Sint32>(std::lround(screen.x));
    y = static_cast<Sint32>(h - 1 - std::lround(screen.y));
  }

  engine::SdlWindow window_;
  std::unique_ptr<engine::SceneRenderer> renderer_;
  engine::Vector2 last_;
};

// Mixer volume 0..128 of the music stream.
int MusicMixerVolume() { return Mix_VolumeMusic(-1); }

// One window a process, as in the game: it stays open until the process ends
// (closing a GL context leaves some of the GL loader's memory behind).
GameWindow* OpenGame() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  static GameWindow* game = new GameWindow();
  return game->Open(1280, 720) ? game : nullptr;
}

const char* kRestartFolder = "PUZZLE_ROAD_RESTART_FOLDER";

TEST(RoadWindowTest, TheWholeRoadInTheRealWindow) {
  testsupport::ResetGame();
  engine::LogCapture log;
  GameWindow* game = OpenGame();
  ASSERT_TRUE(game);
  testsupport::Road road(*game);
  ASSERT_NO_FATAL_FAILURE(road.MainMenu());
  game->Frames(20);
  game->Shot("road-main-menu");
  EXPECT_EQ(MusicMixerVolume(), MIX_MAX_VOLUME) << "the menu music at full volume";
  ASSERT_NO_FATAL_FAILURE(road.StartFirstLevel());
  ASSERT_NO_FATAL_FAILURE(road.PlayToCompletion());
  game->Shot("road-board-complete");
  ASSERT_NO_FATAL_FAILURE(road.BackToLevelSelect());
  game->Shot("road-level-select");
  ASSERT_NO_FATAL_FAILURE(road.ChangeSettings());
  EXPECT_EQ(MusicMixerVolume(), std::lround(road.musicVolume() * MIX_MAX_VOLUME)) << "the mixer plays it at once";
  EXPECT_EQ(engine::Screen::width(), 1920) << "the window was asked for 1920 x 1080, windowed";
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);

  // The game started again: a new process on the same save folder.
  char music[32];
  std::snprintf(music, sizeof music, "%.9g", static_cast<double>(road.musicVolume()));  // reads back exactly
  const std::string command = std::string(kRestartFolder) + "=" + testsupport::TestDataFolder() +
                              " PUZZLE_ROAD_MUSIC=" + music +
                              " PUZZLE_ROAD_TIME=" + std::to_string(road.completionTime()) +
                              " /proc/" + std::to_string(getpid()) +
                              "/exe --gtest_filter=RoadWindowTest.AfterARestart 2>&1";
  FILE* child = popen(command.c_str(), "r");
  ASSERT_TRUE(child);
  std::string output;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, child)) output += buffer;
  EXPECT_EQ(pclose(child), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

// The second half of the road, run by the test above in a process of its own.
TEST(RoadWindowTest, AfterARestart) {
  const char* folder = std::getenv(kRestartFolder);
  if (!folder) GTEST_SKIP() << "run by TheWholeRoadInTheRealWindow";
  testsupport::ResetGame(/*keepSavedFiles=*/true);
  engine::Application::SetPersistentDataPath(folder);
  GameWindow* game = OpenGame();
  ASSERT_TRUE(game);
  testsupport::Road again(*game);
  const float music = std::strtof(std::getenv("PUZZLE_ROAD_MUSIC"), nullptr);
  ASSERT_NO_FATAL_FAILURE(again.AfterARestart(music, std::atoi(std::getenv("PUZZLE_ROAD_TIME"))));
  EXPECT_EQ(MusicMixerVolume(), std::lround(music * MIX_MAX_VOLUME));
  game->Frames(40);
  game->Shot("road-level-select-after-restart");
}

}  // namespace
