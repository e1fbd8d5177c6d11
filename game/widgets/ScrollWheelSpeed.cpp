#include "game/widgets/ScrollWheelSpeed.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/PointerEventData.h"
#include "json/Culture.h"

namespace game {

void ScrollWheelSpeed::Awake() { scrollRect = gameObject()->GetComponent<engine::ScrollRect>(); }

void ScrollWheelSpeed::OnScroll(engine::PointerEventData& eventData) {
  // A wheel turned away from the player (positive y) brings later items in from the right.
  const float v = (engine::Time::deltaTime() * -eventData.scrollDelta.y) * Factor;
  engine::Debug::Log(json::FormatSingle(v == 0 ? 0.0f : v));  // a zero, never "-0"
  if (scrollRect) scrollRect->SetVelocity({v, 0});
}

}  // namespace game
