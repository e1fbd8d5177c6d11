#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../framework/GameFixture.h"
#include "engine/Application.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/Screen.h"
#include "game/GameConstants.h"
#include "game/board/GameBoardView.h"
#include "game/board/PuzzlePiece.h"
#include "game/framework/GameFramework.h"
#include "game/framework/GameState.h"
#include "game/framework/ViewManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SaveManager.h"
#include "tests/support/BoardGame.h"
#include "tests/support/BoardTestLevel.h"
#include "tests/support/TestPackage.h"

namespace game::testing {

// The game started on a package of the built game's assets and test levels, with
// a fresh persistent data folder, in a 1920 x 1080 window, not paused.
class BoardTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "puzzle-board-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::Application::SetPersistentDataPath(folder);
    engine::Screen::SetResolution(1920, 1080, false);
    input = std::make_unique<engine::ScriptedInput>();
  }
  void TearDown() override {
    input.reset();
    GameTest::TearDown();
    engine::Application::SetPersistentDataPath("");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // Adds the levels and starts the game: the main menu is open.
  void Start(const std::vector<testsupport::BoardLevel>& levels) {
    Prepare(levels);
    Launch();
  }
  void Start(const testsupport::BoardLevel& level = {}) { Start(std::vector<testsupport::BoardLevel>{level}); }
  // The two halves of Start, for tests that change the package in between.
  void Prepare(const std::vector<testsupport::BoardLevel>& levels) {
    testsupport::AddBoardGame(pkg, std::filesystem::path(BuiltGameFolder()) / "DefaultPackage", levels);
    this->levels = levels;
  }
  void Launch() { ASSERT_TRUE(testsupport::StartBoardGame(pkg)); }

  // Opens the board on a level as level select does; the scatter is not yet run.
  GameBoardView* Open(int levelId = 1) {
    for (const auto& l : levels) {
      if (l.levelId == levelId) testsupport::ChooseLevel(l);
    }
    testsupport::OpenBoard();
    return ViewManager::GetView<GameBoardView>();
  }
  // Opens the board and lets the scatter finish.
  GameBoardView* OpenSettled(int levelId = 1) {
    GameBoardView* b = Open(levelId);
    Frames(70);
    return b;
  }

  // The window pixel over a point of the board (canvas units from the centre).
  static engine::Vector2 ScreenOf(engine::Vector2 p) {
    const float s = GameBoardView::CanvasScale();
    return {engine::Screen::width() / 2.0f + p.x * s, engine::Screen::height() / 2.0f + p.y * s};
  }
  static engine::Vector2 PositionOf(const PuzzlePiece* p) { return p->rectTransform->localPosition().xy(); }

  // The clips of the sounds that are playing, started most recently last.
  static std::vector<std::string> Sounds() {
    std::vector<std::string> names;
    for (const auto& s : AudioManager::activeSounds) names.push_back(s->clipName);
    return names;
  }
  static bool Played(std::string_view clip) {
    const auto names = Sounds();
    return std::find(names.begin(), names.end(), clip) != names.end();
  }

  // The scripted mouse and keys, each step scheduled for the next frame and run.
  void Mouse(engine::Vector2 screen, int button, bool down) {
    const int f = engine::ScriptedInput::NextFrame();
    input->MoveAt(f, screen);
    if (down) {
      input->PressAt(f, button);
    } else {
      input->ReleaseAt(f, button);
    }
    Frames(1);
  }
  void MoveMouse(engine::Vector2 screen) {
    input->MoveAt(engine::ScriptedInput::NextFrame(), screen);
    Frames(1);
  }
  void Tap(engine::KeyCode key) {
    input->KeyTapAt(engine::ScriptedInput::NextFrame(), key);
    Frames(2);
  }

  std::unique_ptr<engine::ScriptedInput> input;
  testsupport::TestPackage pkg;
  std::vector<testsupport::BoardLevel> levels;
  std::string folder;
};

}  // namespace game::testing
