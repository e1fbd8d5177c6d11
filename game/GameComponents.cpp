#include "game/GameComponents.h"

#include "engine/Prefab.h"
#include "game/framework/GameLauncher.h"
#include "game/framework/IntEventRelay.h"

namespace game {

void RegisterGameComponents() {
  engine::ComponentRegistry::Register<GameLauncher>("GameLauncher");
  engine::ComponentRegistry::Register<IntEventRelay>("IntEventRelay");
}

}  // namespace game
