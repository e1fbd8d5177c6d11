#include "game/screens/MainMenuView.h"

#include "game/GameConstants.h"

namespace game {

void MainMenuView::OnRegister() {
  layerId = 3;
  viewName = GameConstants::MainMenuViewName;
  prefabPath = GameConstants::MainMenuPrefab;
}

}  // namespace game
