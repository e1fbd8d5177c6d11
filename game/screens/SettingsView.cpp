#include "game/screens/SettingsView.h"

#include "game/GameConstants.h"

namespace game {

void SettingsView::OnRegister() {
  layerId = 8;
  viewName = GameConstants::SettingsViewName;
  prefabPath = GameConstants::SettingsPrefab;
}

}  // namespace game
