#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/LevelDefinition.h"
#include "game/services/PlayerSaveData.h"

namespace game {

// Run-time values the screens share. Nothing here is saved.
class GameState {
 public:
  // As last reported by the engine's pause callback; the board clock runs only while false.
  static bool paused;
  static std::vector<LevelDefinition> levels;
  static std::optional<LevelDefinition> currentLevel;
  // The very record of the save data, or none when the level was never played.
  static std::shared_ptr<LevelProgressRecord> currentProgress;
  static bool progressSuspended;
  // Names of the screens the transition closes and opens; only ever overwritten.
  static std::string returnView;
  static std::string nextView;

  // The first level with that id, or null (valid until the list changes).
  static const LevelDefinition* FindLevel(int levelId);
  // The values at start.
  static void Reset();
};

}  // namespace game
