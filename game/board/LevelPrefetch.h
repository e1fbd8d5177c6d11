#pragma once
#include "game/levels/LevelDefinition.h"

namespace game {

// Starts decoding, off the main thread, the pictures that the board's opening
// will load for a level: the board screen's own art (until its prefab has
// loaded) and the sprite sheet its layout names. Called when the level is
// chosen, while the curtain covers the screen; the board still loads everything
// itself, in its own order, and finds those pictures decoded. A layout that is
// missing or does not read prefetches no sheet and says nothing: the board
// reports it when it opens.
class LevelPrefetch {
 public:
  static void Start(const LevelDefinition& level);
};

}  // namespace game
