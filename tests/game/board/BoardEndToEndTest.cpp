// A level played through from the game's start with the scripted mouse and keys,
// as a player would: the --level path opens it, the scatter runs, every loose
// piece is turned upright and dragged home, once missed; then the counter, the
// clock, the save file and the achievements file are read back, and a second
// completion reports no achievement.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "BoardFixture.h"
#include "achievements/FileStore.h"
#include "engine/Debug.h"
#include "game/board/LevelStartOption.h"
#include "game/widgets/TimeFormatter.h"

namespace game::testing {
namespace {

using engine::Vector2;

class BoardEndToEndTest : public BoardTest {
 protected:
  // Turns the piece upright (with R while held, or with right clicks), drags it
  // from its centre to its home in a few steps and drops it.
  void PlacePiece(PuzzlePiece* piece, bool turnWithKey) {
    const Vector2 from = ScreenOf(PositionOf(piece));
    if (!turnWithKey) {
      while (piece->rotationIndex != 0) {
        Mouse(from, 1, true);
        Mouse(from, 1, false);
        ++clickTurns;
      }
    }
    Mouse(from, 0, true);
    ASSERT_EQ(board->heldPiece, piece);
    while (piece->rotationIndex != 0) {
      Tap(engine::KeyCode::R);
      ++keyTurns;
    }
    const Vector2 to = ScreenOf({piece->data->x, piece->data->y});
    for (int step = 1; step <= 4; ++step) {
      const float t = static_cast<float>(step) / 4;
      MoveMouse({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    Mouse(to, 0, false);
    EXPECT_TRUE(piece->placed) << piece->data->index;
  }
  void PlayToTheEnd() {
    for (std::size_t i = 0; i < board->loosePieces.size(); ++i) {
      if (!board->loosePieces[i]->placed) PlacePiece(board->loosePieces[i], i % 2 == 0);
    }
    Frames(20);  // the last glide
  }
  std::string AchievementsFile() const { return folder + "/" + achievements::FileStore::FileName; }

  GameBoardView* board = nullptr;
  int keyTurns = 0, clickTurns = 0;
};

TEST_F(BoardEndToEndTest, ALevelIsPlayedFromItsScatterToItsCompletionAndRecordedOnDisk) {
  testsupport::BoardLevel level;
  level.fixedPieces = {4};
  Start(level);
  LevelStartOption::Request(1);
  Frames(40);  // the curtain reaches its midpoint and opens the board
  board = ViewManager::GetView<GameBoardView>();
  ASSERT_TRUE(board->isOpen);
  EXPECT_FALSE(ViewManager::Find(GameConstants::MainMenuViewName)->isOpen);
  ASSERT_EQ(board->loosePieces.size(), 5u);
  EXPECT_TRUE(board->boardPieces[4]->pieceObject->activeSelf()) << "the fixed piece shows from the start";
  Frames(70);  // the scatter settles; the first-play hint opens above the board meanwhile
  EXPECT_TRUE(ViewManager::Find(GameConstants::HintViewName)->isOpen);

  // One miss: dropped far from home.
  PuzzlePiece* first = board->loosePieces[0];
  const Vector2 at = ScreenOf(PositionOf(first));
  Mouse(at, 0, true);
  MoveMouse({at.x, at.y + 60});
  AudioManager::activeSounds.clear();
  Mouse({at.x, at.y + 60}, 0, false);
  EXPECT_TRUE(Played(GameConstants::DropMissSound));
  EXPECT_EQ(board->countText->text, "0 / 5");

  PlacePiece(board->loosePieces[0], true);
  PlacePiece(board->loosePieces[1], false);
  EXPECT_EQ(board->countText->text, "2 / 5");
  {
    auto saved = SaveManager::Load();
    ASSERT_TRUE(saved && saved->saveData);
    const auto& record = saved->saveData->levels[0];
    EXPECT_EQ(record->levelId, 1);
    EXPECT_FALSE(record->completed);
    EXPECT_EQ(record->placedPieces.Count(), 2);
    EXPECT_TRUE(record->placedPieces.ContainsKey(100));
    EXPECT_TRUE(record->placedPieces.ContainsKey(101));
    EXPECT_EQ(record->resumeTime, static_cast<int>(board->elapsed));
  }
  EXPECT_FALSE(std::filesystem::exists(AchievementsFile()));

  PlayToTheEnd();
  EXPECT_GT(keyTurns, 0);
  EXPECT_GT(clickTurns, 0);
  EXPECT_EQ(board->countText->text, "5 / 5");
  EXPECT_TRUE(board->finished);
  EXPECT_GT(board->elapsed, 2.0f);
  EXPECT_EQ(board->timerText->text, TimeFormatter::FormatTime(static_cast<int>(board->elapsed)));
  for (const PuzzlePiece* home : board->boardPieces) EXPECT_TRUE(home->pieceObject->activeSelf());
  for (const PuzzlePiece* loose : board->loosePieces) EXPECT_FALSE(loose->pieceObject->activeSelf());
  {
    auto saved = SaveManager::Load();
    const auto& record = saved->saveData->levels[0];
    EXPECT_TRUE(record->completed);
    EXPECT_EQ(record->completionTime, static_cast<int>(board->elapsed));
    EXPECT_EQ(record->placedPieces.Count(), 0);
    EXPECT_EQ(record->resumeTime, 0);
  }
  {
    std::ifstream in(AchievementsFile());
    const auto file = nlohmann::json::parse(in);
    ASSERT_EQ(file["achievements"].size(), 1u);
    EXPECT_EQ(file["achievements"][0]["name"], "LEVEL_1");
  }

  // Again, as level select starts a completed level: no achievement is reported,
  // so the achievements file (taken away here) is not written again.
  std::filesystem::remove(AchievementsFile());
  GameState::currentProgress = SaveManager::GetRecord(1);
  ViewManager::Open(GameConstants::BoardViewName);
  Frames(70);
  EXPECT_EQ(board->countText->text, "0 / 5");
  PlayToTheEnd();
  EXPECT_TRUE(board->finished);
  EXPECT_FALSE(std::filesystem::exists(AchievementsFile()));
  EXPECT_EQ(SaveManager::Load()->saveData->levels[0]->completionTime, static_cast<int>(board->elapsed));
}

TEST_F(BoardEndToEndTest, TheLevelOptionReadsItsCommandLineAndLeavesAnUnknownLevelAlone) {
  struct Case {
    std::vector<const char*> args;
    bool understood;
    int level;
  };
  const Case cases[] = {
      {{"puzzle"}, true, 0},          {{"puzzle", "--level", "7"}, true, 7}, {{"puzzle", "--level"}, false, 0},
      {{"puzzle", "--level", "x"}, false, 0}, {{"puzzle", "--level", "0"}, false, 0},
      {{"puzzle", "--level", "3x"}, false, 0}, {{"puzzle", "-v"}, false, 0},
  };
  for (const Case& c : cases) {
    int level = -1;
    EXPECT_EQ(LevelStartOption::ParseCommandLine(static_cast<int>(c.args.size()), c.args.data(), level),
              c.understood)
        << c.args.size();
    if (c.understood) {
      EXPECT_EQ(level, c.level);
    }
  }
  Start();
  engine::LogCapture log;
  LevelStartOption::Request(9);
  Frames(60);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no level 9"));
  EXPECT_TRUE(ViewManager::Find(GameConstants::MainMenuViewName)->isOpen);
  EXPECT_FALSE(ViewManager::Find(GameConstants::BoardViewName)->isOpen);
  EXPECT_EQ(engine::GameObject::Find("LevelStartOption"), nullptr) << "the option acts once";
}

}  // namespace
}  // namespace game::testing
