#pragma once
#include <cstdint>
#include <memory>

#include "nrbf/Dictionary.h"
#include "nrbf/List.h"

namespace game {

// Progress in one level. Screens hold these by pointer: they are the very objects of
// PlayerSaveData::levels.
struct LevelProgressRecord {
  int32_t levelId = 0;
  bool completed = false;       // completed at least once; never cleared
  int32_t completionTime = 0;   // whole seconds of the last completion
  int32_t resumeTime = 0;       // whole seconds at the last piece placed in the unfinished attempt
  nrbf::Dictionary<int32_t, bool> placedPieces;  // piece indices placed in the unfinished attempt
};

// The player's settings and progress, written whole to the save file.
struct PlayerSaveData {
  float musicVolume = 1.0f;
  float soundVolume = 1.0f;
  bool fullScreen = true;
  bool showFirstPlayHint = true;
  // One record per level in which a piece was ever placed, in the order of their first piece.
  nrbf::List<std::shared_ptr<LevelProgressRecord>> levels;
};

}  // namespace game
