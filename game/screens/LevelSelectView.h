#pragma once
#include "game/framework/ViewBase.h"

namespace game {

// The level-select screen. Registered with its layer, name and prefab; its own behaviour
// is not in the game yet, so opening it shows its prefab and nothing more.
class LevelSelectView : public ViewBase {
 public:
  void OnRegister() override;
};

}  // namespace game
