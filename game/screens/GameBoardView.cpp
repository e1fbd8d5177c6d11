/*
 * Gives the board its layer, name and prefab when it is registered.
 */
#include "game/screens/GameBoardView.h"

#include "game/GameConstants.h"

namespace game {

void GameBoardView::OnRegister() {
  layerId = 6;
  viewName = GameConstants::BoardViewName;
  prefabPath = GameConstants::BoardViewPrefab;
}

}  // namespace game
