#pragma once
#include "game/framework/ViewBase.h"

namespace game {

// The main menu. Registered with its layer, name and prefab; its own behaviour
// is not in the game yet, so opening it shows its prefab and nothing more.
class MainMenuView : public ViewBase {
 public:
  void OnRegister() override;
};

}  // namespace game
