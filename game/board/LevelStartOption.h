#pragma once
#include "engine/MonoBehaviour.h"

namespace game {

// Opens the board on one level as soon as the game has started (its main menu
// is open), the way level select does: the level list is read, the level's
// saved progress taken, and the board opened through the transition. Serves
// the game's --level option and tests. Its object goes away once it has acted.
class LevelStartOption : public engine::MonoBehaviour {
 public:
  int levelId = 0;

  // Places the option in the scene.
  static void Request(int levelId);
  // Reads a command line: the level of "--level N", 0 when there is none;
  // false for a command line it does not understand.
  static bool ParseCommandLine(int argc, const char* const* argv, int& levelId);

  void Update() override;

 private:
  void OpenLevel();
};

}  // namespace game
