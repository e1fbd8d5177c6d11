/*
 * Swaps screens when its own animation says so. RequestChange stores the two screen names in
 * GameState and opens the transition; the relay object's signals then come back through
 * OnRelaySignal, where 1 makes the swap and another value closes the transition.
 */
#include "game/framework/TransitionView.h"

#include "game/GameConstants.h"
#include "game/framework/GameState.h"
#include "game/framework/ViewManager.h"
#include "game/services/AudioManager.h"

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
  // The next screen opens before the old one closes. An empty name skips its half of the swap.
  if (!GameState::nextView.empty()) ViewManager::Open(GameState::nextView);
  if (!GameState::returnView.empty()) ViewManager::Close(GameState::returnView);
}

void TransitionView::RequestChange(std::string_view next, std::string_view close) {
  AudioManager::PlaySound(GameConstants::ClickSound);
  // Both names must be stored before Open, since the signal reads them later.
  GameState::nextView = std::string(next);
  GameState::returnView = std::string(close);
  ViewManager::Open(GameConstants::TransitionViewName);
}

}  // namespace game
