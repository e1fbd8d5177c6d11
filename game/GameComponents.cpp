/*
 * Ties each component class to the string that stands for it in scene and prefab text. Files carry
 * the string, not the class, so a renamed class must keep its string here or those files no longer
 * find it.
 */
#include "game/GameComponents.h"

#include "engine/Prefab.h"
#include "game/framework/GameLauncher.h"
#include "game/framework/IntEventRelay.h"
#include "game/services/SteamService.h"
#include "game/widgets/PagedCarousel.h"
#include "game/widgets/SnapScrollView.h"
#include "game/widgets/SnapScroller.h"

namespace game {

void RegisterGameComponents() {
  engine::ComponentRegistry::Register<GameLauncher>("GameLauncher");
  engine::ComponentRegistry::Register<IntEventRelay>("IntEventRelay");
  engine::ComponentRegistry::Register<SteamService>("SteamService");
  engine::ComponentRegistry::Register<SnapScrollView>("SnapScrollView");
  engine::ComponentRegistry::Register<SnapScroller>("SnapScroller");
  engine::ComponentRegistry::Register<PagedCarousel>("PagedCarousel");
}

}  // namespace game
