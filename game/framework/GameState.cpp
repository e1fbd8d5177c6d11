/*
 * Holds the shared values as plain statics, with a linear search over the levels and a Reset that
 * repeats the starting values by hand, so a new field needs a line there too.
 */
#include "game/framework/GameState.h"

namespace game {

// True at start, so the board clock stands until a pause callback reports false.
bool GameState::paused = true;
std::vector<LevelDefinition> GameState::levels;
std::optional<LevelDefinition> GameState::currentLevel;
std::shared_ptr<LevelProgressRecord> GameState::currentProgress;
bool GameState::progressSuspended = false;
std::string GameState::returnView;
std::string GameState::nextView;

const LevelDefinition* GameState::FindLevel(int levelId) {
  for (const auto& l : levels) {
    if (l.levelId == levelId) return &l;
  }
  return nullptr;
}

void GameState::Reset() {
  paused = true;
  levels.clear();
  currentLevel.reset();
  currentProgress.reset();
  progressSuspended = false;
  returnView.clear();
  nextView.clear();
}

}  // namespace game
