#pragma once
#include "engine/Math.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between window pixels (origin bottom left) and RectTransform space.
class RectTransformUtility {
 public:
  // The window point as a point in rect's local space, projected along the view
  // direction onto the rectangle's plane. The camera is not used: every canvas is
  // drawn like an overlay. Answers false, with localPoint (0, 0), when the point
  // cannot be mapped (no rect, or a rectangle seen edge-on or scaled to nothing).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localPoint) {
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, nullptr, localPoint);
  }
  // Whether the window point falls inside rect's rectangle (left and bottom edges in).
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                           const Camera* camera = nullptr);
  // A point of rect's local space in window pixels.
  static Vector2 LocalPointToScreenPoint(const RectTransform* rect, Vector2 localPoint);
};

}  // namespace engine
