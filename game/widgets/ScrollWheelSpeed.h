#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"

namespace game {

// Makes the mouse wheel fling a horizontal scroll view: each wheel event sets
// the view's velocity from the wheel's vertical delta and the frame time, and
// the view's own inertia carries the content on and slows it down.
class ScrollWheelSpeed : public engine::MonoBehaviour, public engine::IScrollHandler {
 public:
  static constexpr float Factor = 1000000.0f;

  // The scroll view on the same object, cached at start-up.
  engine::Ref<engine::ScrollRect> scrollRect;

  void Awake() override;
  void OnScroll(engine::PointerEventData& eventData) override;
};

}  // namespace game
