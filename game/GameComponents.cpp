#include "game/GameComponents.h"

#include "engine/Prefab.h"
#include "game/framework/GameLauncher.h"
#include "game/framework/IntEventRelay.h"
#include "game/services/SteamService.h"

namespace game {

void RegisterGameComponents() {
  engine::ComponentRegistry::Register<GameLauncher>("GameLauncher");
  engine::ComponentRegistry::Register<IntEventRelay>("IntEventRelay");
  engine::ComponentRegistry::Register<SteamService>("SteamService");
}

}  // namespace game
