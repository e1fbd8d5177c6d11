#pragma once
#include <string_view>

namespace game {

// The game's fixed strings: screen names, asset locations, sounds, animator
// states, JSON keys, file names and messages. Grouped by the code that uses them.
struct GameConstants {
  // Save file (joined to the persistent data folder with nothing between).
  static constexpr std::string_view SaveFileName = "/save.dat";
};

}  // namespace game
