// The whole road on the default package the build makes, headless, with the
// scripted mouse and keys: start, main menu, level select, the first level played
// to its completion, back to level select, the settings changed and closed; then
// the game started afresh (every service reset, the save read from disk).
#include "ScreensFixture.h"
#include "engine/Application.h"
#include "game/GameBoot.h"
#include "tests/support/Road.h"

namespace game::testing {
namespace {

class ScriptedRoadInput : public testsupport::RoadInput {
 public:
  void Move(engine::Vector2 screen) override {
    script_.MoveAt(engine::ScriptedInput::NextFrame(), screen);
    Frames(1);
  }
  void Button(int button, bool down) override {
    const int f = engine::ScriptedInput::NextFrame();
    if (down) {
      script_.PressAt(f, button);
    } else {
      script_.ReleaseAt(f, button);
    }
    Frames(1);
  }
  void Key(engine::KeyCode key, bool down) override {
    const int f = engine::ScriptedInput::NextFrame();
    if (down) {
      script_.KeyDownAt(f, key);
    } else {
      script_.KeyUpAt(f, key);
    }
    Frames(1);
  }
  void Frames(int n) override { engine::PlayerLoop::Run(n, 1.0f / 60.0f); }

 private:
  engine::ScriptedInput script_;
};

// Starts the game's real scene on the built package, as the executable does.
void StartGame() {
  engine::Screen::ReportSize(1920, 1080);
  engine::Application::SetDataPath(std::string(PUZZLE_BINARY_DIR) + "/apps");
  ASSERT_TRUE(LoadGameScene(DefaultSceneFile()));
  engine::PlayerLoop::ReportApplicationPause(false);
}

TEST(RoadTest, TheWholeRoadOnTheDefaultPackage) {
  testsupport::ResetGame();
  engine::LogCapture log;
  auto input = std::make_unique<ScriptedRoadInput>();
  testsupport::Road road(*input);
  StartGame();
  ASSERT_NO_FATAL_FAILURE(road.MainMenu());
  ASSERT_NO_FATAL_FAILURE(road.StartFirstLevel());
  ASSERT_NO_FATAL_FAILURE(road.PlayToCompletion());
  ASSERT_NO_FATAL_FAILURE(road.BackToLevelSelect());
  ASSERT_NO_FATAL_FAILURE(road.ChangeSettings());
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);

  // A fresh start on what the first run saved.
  input.reset();
  testsupport::ResetGame(/*keepSavedFiles=*/true);
  input = std::make_unique<ScriptedRoadInput>();
  testsupport::Road again(*input);
  StartGame();
  EXPECT_TRUE(GameState::levels.empty());
  ASSERT_NO_FATAL_FAILURE(again.AfterARestart(road.musicVolume(), road.completionTime()));
  input.reset();
  testsupport::ResetGame();
}

}  // namespace
}  // namespace game::testing
