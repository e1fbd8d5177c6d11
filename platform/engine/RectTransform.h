#pragma once
#include "engine/Transform.h"

namespace engine {

// A transform with a rectangle: anchors in the parent's rectangle, a pivot and a size.
// The anchored position is the pivot's offset from the anchor reference point;
// the local position follows from it and the parent's rectangle.
class RectTransform final : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  // Changes the pivot and keeps the anchored position (the rectangle moves).
  void SetPivot(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v);
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local space: (-size * pivot, size).
  Rect rect() const;
  // The rectangle's size: anchor span of the parent's rectangle plus sizeDelta.
  Vector2 size() const;

  Vector3 localPosition() const override;
  void SetLocalPosition(Vector3 value) override;

  // World corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;

  void Configure(SettingsReader& settings) override;
  bool SetAnimatedValue(std::string_view property, float value) override;

 protected:
  void CopyPlacementFrom(const Transform& other) override;

 private:
  // Where the anchored position is measured from, in the parent's local space.
  Vector2 AnchorReference() const;
  Rect ParentRect() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_;
};

}  // namespace engine
