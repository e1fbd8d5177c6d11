#pragma once
#include "engine/Transform.h"
#include "game/framework/IntEventRelay.h"
#include "game/framework/ViewBase.h"

namespace game {

// The curtain through which every screen change passes. Its animation reports 1
// when the window is covered (open the next screen, close the old one) and
// another value at its end (close the curtain).
class TransitionView : public ViewBase {
 public:
  engine::Ref<engine::Transform> relayObject;
  engine::Ref<IntEventRelay> relay;

  void OnRegister() override;
  void OnInit() override;
  void OnRelaySignal(int value);
  const std::vector<Binding>& GetBindings() const override;
};

}  // namespace game
