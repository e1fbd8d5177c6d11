#pragma once
#include "game/framework/ViewBase.h"

namespace game {

// The board. Registered with its layer, name and prefab; its own behaviour
// is not in the game yet, so opening it shows its prefab and nothing more.
class GameBoardView : public ViewBase {
 public:
  void OnRegister() override;

  // The settings panel was opened from the board and not yet closed: the clock stops.
  bool pausedBySettings = false;
};

}  // namespace game
