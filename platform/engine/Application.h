#pragma once
#include <string>

namespace engine {

// Process-wide application values: quitting and the two data folders.
class Application {
 public:
  // Folder for the player's own files: $XDG_DATA_HOME/<folder> or
  // ~/.local/share/<folder>, created on first use. No trailing separator.
  static std::string persistentDataPath();
  // Folder the game's data lies in (the build's package folder by default).
  static std::string dataPath();

  static void Quit();
  static bool isQuitRequested();

  // The folder name under the user's data folder (set by the game at start).
  static void SetFolderName(std::string name);
  // Overrides for tests and tools; an empty text restores the default.
  static void SetPersistentDataPath(std::string path);
  static void SetDataPath(std::string path);
  static void Reset();
};

}  // namespace engine
