#pragma once
#include "engine/Math.h"
#include "engine/MonoBehaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A scroll view: moves its content inside its viewport by dragging (left
// button) and by the wheel, carries it on with inertia after a drag and keeps
// it inside the viewport, elastically or strictly, by its movement type.
// Positions are the content's anchored position; bounds are compared in the
// viewport's local space. Normalised positions run from 0 (content's left or
// bottom edge at the viewport's) to 1 (right or top edge at the viewport's).
class ScrollRect : public MonoBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Ref<RectTransform> content;
  // Null: the scroll view's own rectangle.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Seconds the content takes to spring back inside (elastic).
  float elasticity = 0.1f;
  bool inertia = true;
  // The fraction of the velocity left after one second of free movement.
  float decelerationRate = 0.135f;
  // Canvas units per wheel step.
  float scrollSensitivity = 1;
  // Called with the normalised position whenever the content, the content's
  // size or the viewport's size has changed since the previous frame.
  UIEvent<Vector2> onValueChanged;

  RectTransform* viewRect() const;
  // Canvas units per second.
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition();
  // Moves the content there (values outside 0..1 are not clamped) and stops that axis.
  void SetHorizontalNormalizedPosition(float value);
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value);

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  void LateUpdate() override;
  void OnDisable() override;
  void Configure(SettingsReader& settings) override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    bool operator==(const Bounds& o) const { return min == o.min && max == o.max; }
  };
  void UpdateBounds();
  // How far the content, moved by delta, lies outside the viewport on each scrolling axis.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  float NormalizedPosition(int axis);
  void SetNormalizedPosition(float value, int axis);
  void UpdatePrevData();

  Vector2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  Bounds viewBounds_, contentBounds_;
  Bounds prevViewBounds_, prevContentBounds_;
  Vector2 prevPosition_;
};

}  // namespace engine
