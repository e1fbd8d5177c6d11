#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class Graphic;

// One hit of a pointer raycast.
struct RaycastResult {
  Ref<GameObject> gameObject;  // the object of the graphic hit
  Ref<Graphic> graphic;
  Vector2 screenPosition;
  int sortingOrder = 0;  // of the root canvas
  bool isValid() const { return static_cast<bool>(gameObject); }
};

// The state of one mouse button's pointer, handed to every UI event handler.
// Positions are window pixels with the origin at the bottom left.
class PointerEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  InputButton button = InputButton::Left;
  Vector2 position;
  Vector2 delta;          // movement since the previous frame
  Vector2 pressPosition;  // where the button went down
  Vector2 scrollDelta;    // wheel movement this frame (y positive away from the user)
  float clickTime = 0;
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  // A potential-drag handler may clear it so that a drag begins with the first movement.
  bool useDragThreshold = true;

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerPress;     // received the pointer down (or handles the click)
  Ref<GameObject> rawPointerPress;  // the object hit at the press
  Ref<GameObject> pointerDrag;      // receives the drag events
  Ref<GameObject> lastPress;        // the press object of the previous click (click counting)

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0; }
};

}  // namespace engine
