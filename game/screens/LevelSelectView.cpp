#include "game/screens/LevelSelectView.h"

#include "game/GameConstants.h"

namespace game {

void LevelSelectView::OnRegister() {
  layerId = 4;
  viewName = GameConstants::LevelSelectViewName;
  prefabPath = GameConstants::LevelSelectPrefab;
}

}  // namespace game
