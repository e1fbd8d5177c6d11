#include "game/framework/TransitionView.h"

#include "game/GameConstants.h"
#include "game/framework/GameState.h"
#include "game/framework/ViewManager.h"

namespace game {

const std::vector<Binding>& TransitionView::GetBindings() const {
  static const auto list = BindingList<TransitionView>().Add("relayObject", &TransitionView::relayObject).entries();
  return list;
}

void TransitionView::OnRegister() {
  layerId = 9;
  viewName = GameConstants::TransitionViewName;
  prefabPath = GameConstants::TransitionPrefab;
}

void TransitionView::OnInit() {
  relay = relayObject ? relayObject->GetComponent<IntEventRelay>() : nullptr;
  if (relay) relay->action = [this](int value) { OnRelaySignal(value); };
}

void TransitionView::OnRelaySignal(int value) {
  if (value != 1) {
    Close();
    return;
  }
  if (!GameState::nextView.empty()) ViewManager::Open(GameState::nextView);
  if (!GameState::returnView.empty()) ViewManager::Close(GameState::returnView);
}

}  // namespace game
