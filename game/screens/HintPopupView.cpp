/*
 * Binds the popup's close button by name and wires it once, on the first opening, to a handler
 * that plays the click and closes the popup.
 */
#include "game/screens/HintPopupView.h"

#include "game/GameConstants.h"
#include "game/services/AudioManager.h"

namespace game {

const std::vector<Binding>& HintPopupView::GetBindings() const {
  static const auto list = BindingList<HintPopupView>().Add("closeButton", &HintPopupView::closeButton).entries();
  return list;
}

void HintPopupView::OnRegister() {
  layerId = 7;
  viewName = GameConstants::HintViewName;
  prefabPath = GameConstants::HintPrefab;
}

void HintPopupView::OnInit() {
  // Binding has already run, so a null here means the prefab supplied no such button.
  if (closeButton) closeButton->onClick.AddListener([this] { OnCloseClicked(); });
}

void HintPopupView::OnCloseClicked() {
  AudioManager::PlaySound(GameConstants::ClickSound);
  Close();
}

}  // namespace game
