#pragma once
#include <string_view>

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
  // A screen change as every handler makes it: the click sound, the names of the
  // screen to open and of the one to close (either may be empty), the curtain.
  static void RequestChange(std::string_view next, std::string_view close);
  const std::vector<Binding>& GetBindings() const override;
};

}  // namespace game
