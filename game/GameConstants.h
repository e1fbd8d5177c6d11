#pragma once
#include <string_view>

namespace game {

// The game's fixed strings: screen names, asset locations, sounds, animator
// states, JSON keys, file names and messages. Grouped by the code that uses them.
struct GameConstants {
  // Asset package: the package the launcher creates, initialises and makes the default.
  static constexpr std::string_view AssetPackageName = "DefaultPackage";

  // Save file (joined to the persistent data folder with nothing between).
  static constexpr std::string_view SaveFileName = "/save.dat";
};

}  // namespace game
