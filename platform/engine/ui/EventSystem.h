#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Turns the polled mouse into UI events, once a frame at the events stage:
// pointer down, up and click, potential drag, begin drag, drag and end drag
// for each mouse button, and scroll for the wheel. Place one in the scene; the
// first enabled one does the work. Input polling does not depend on it: the
// same presses stay visible to whoever polls engine::Input.
//
// The pointer hits the topmost raycast-target graphic under it: root canvases
// from the highest sorting order down (equal orders: later in the hierarchy
// first), within a canvas in reverse drawing order. Inactive objects, disabled
// graphics, graphics whose raycastTarget is off and points outside an enabled
// RectMask2D above a graphic do not count.
//
// A click is a press and release of the same button over the object that got
// the press (or a child of it) with no drag begun in between. A drag begins on
// the first movement that takes the pointer pixelDragThreshold pixels or more
// from where it was pressed; then the press is cancelled (pointer up at once
// when the drag target is another object) and no click follows.
class EventSystem : public MonoBehaviour {
 public:
  int pixelDragThreshold = 10;

  // The enabled event system that processes input, or null.
  static EventSystem* current();

  // Every hit under a window point, topmost first.
  static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
  // The topmost hit; false when nothing is hit.
  static bool Raycast(Vector2 screenPoint, RaycastResult& result);

  // Whether the pointer was over a UI object at the last processed frame.
  bool IsPointerOverGameObject() const;
  // The event data of a mouse button (0 left, 1 right, 2 middle).
  const PointerEventData& pointer(int button) const {
    return state_->pointers[static_cast<std::size_t>(button < 0 ? 0 : button > 2 ? 2 : button)];
  }

  // One frame of event processing from engine::Input (the frame loop calls it).
  void Process();

  void Configure(SettingsReader& settings) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Kept apart from the component so that a handler destroying the event
  // system mid-frame leaves the running frame a live state to finish with.
  struct State {
    std::array<PointerEventData, 3> pointers;
    Vector2 lastPosition;
    bool hasLastPosition = false;
  };
  static void ProcessPress(PointerEventData& e, bool pressed, bool released, GameObject* over);
  static void ProcessDrag(PointerEventData& e, int threshold);

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
