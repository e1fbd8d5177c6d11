#pragma once
#include <string_view>

namespace game {

// The game's fixed strings: screen names, asset locations, sounds, animator
// states, JSON keys, file names and messages. Grouped by the code that uses them.
struct GameConstants {
  // Save file (joined to the persistent data folder with nothing between).
  static constexpr std::string_view SaveFileName = "/save.dat";

  // Save stream: the library and class names written into the save file.
  static constexpr std::string_view SaveLibraryName =
      "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr std::string_view SaveDataClassName = "PlayerSaveData";
  static constexpr std::string_view LevelRecordClassName = "LevelProgressRecord";
};

}  // namespace game
