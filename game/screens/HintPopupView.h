#pragma once
#include "engine/ui/Button.h"
#include "game/framework/ViewBase.h"

namespace game {

// The first-play hint: a popup with one close button, opened and closed
// directly (no transition).
class HintPopupView : public ViewBase {
 public:
  engine::Ref<engine::Button> closeButton;

  void OnRegister() override;
  void OnInit() override;
  void OnCloseClicked();
  const std::vector<Binding>& GetBindings() const override;
};

}  // namespace game
