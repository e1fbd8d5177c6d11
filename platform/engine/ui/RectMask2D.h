#pragma once
#include "engine/Math.h"
#include "engine/MonoBehaviour.h"

namespace engine {

class RectTransform;
class Transform;

// Clips the graphics at and below its object to its rectangle (a scroll view's
// viewport): they are drawn only inside it and cannot be hit outside it.
class RectMask2D : public MonoBehaviour {
 public:
  // Shrinks the clip area: left, bottom, right, top, in local units.
  Vector4 padding;

  RectTransform* rectTransform() const;
  // The clip area in the object's local space.
  Rect localClipRect() const;
  // Whether the window point lies inside the clip area.
  bool IsRaycastLocationValid(Vector2 screenPoint) const;

  // The window-pixel rectangle that clips graphics of this transform: the
  // intersection of the bounds of every enabled mask at or above it (empty when
  // they do not overlap). False when no mask applies.
  static bool GetScreenClipRect(const Transform* transform, Rect& clip);

  void Configure(SettingsReader& settings) override;
  void Awake() override;
};

}  // namespace engine
