/*
 * Moves a content rectangle behind a viewport by dragging, wheel, inertia and code. UpdateBounds
 * measures both rectangles in the viewport's local space, and CalculateOffset tells from these
 * bounds how far a move would leave the content past an edge, so bounds must be fresh before it is
 * asked. The pointer handlers move the content at once; LateUpdate then springs or glides it when
 * no drag is on, measures the velocity during a drag, and reports changes through onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIFrame.h"

namespace engine {
namespace {
// A critically damped spring towards target that arrives in about smoothTime
// seconds (a polynomial fit of the exponential decay), never overshooting.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // Keeps the division below finite when the elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the step reached or passed the target from the side it started on; it then stops
  // exactly there.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

// How far a drag beyond the edge moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (!(viewSize > 0)) return 0;
  // The result grows with the distance but stays below viewSize: 100 beyond the edge of a view of
  // 200 gives k = 1 - 1 / 1.275, about 0.216, so the content moves about 43.
  const float k = 1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f);
  return k * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

bool IsLeft(const PointerEventData& e) { return e.button == PointerEventData::InputButton::Left; }
}  // namespace

// Without a viewport the object's own rectangle serves as the view.
RectTransform* ScrollRect::viewRect() const {
  if (viewport) return viewport.get();
  return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  if (!view) return;
  const Rect vr = view->rect();
  viewBounds_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
  if (!content) {
    contentBounds_ = {};
    return;
  }
  // The content's corners in the viewport's local space.
  const Matrix4x4 toView = view->worldToLocalMatrix() * content->localToWorldMatrix();
  const Rect cr = content->rect();
  const Vector3 corners[4] = {{cr.xMin(), cr.yMin(), 0}, {cr.xMax(), cr.yMin(), 0}, {cr.xMin(), cr.yMax(), 0},
                              {cr.xMax(), cr.yMax(), 0}};
  Bounds b;
  for (int i = 0; i < 4; ++i) {
    const Vector2 p = toView.MultiplyPoint(corners[i]).xy();
    if (i == 0) {
      b = {p, p};
    } else {
      b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
      b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
  }
  // Content smaller than the viewport counts as viewport-sized, placed by its pivot.
  const Vector2 viewSize = viewBounds_.size();
  const Vector2 pivot = content->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = detail::AxisOf(viewSize, axis) - detail::AxisOf(b.size(), axis);
    if (excess > 0) {
      // The pivot decides which edge stays put. In a view from -200 to 0, content from -150 to -50
      // with pivot 1 has excess 100, so the centre moves from -100 to -150 and the bounds become
      // -250 to -50: the top edge is kept.
      const float centre = (detail::AxisOf(b.min, axis) + detail::AxisOf(b.max, axis)) * 0.5f - excess * (detail::AxisOf(pivot, axis) - 0.5f);
      detail::AxisOf(b.min, axis) = centre - detail::AxisOf(viewSize, axis) * 0.5f;
      detail::AxisOf(b.max, axis) = centre + detail::AxisOf(viewSize, axis) * 0.5f;
    }
  }
  contentBounds_ = b;
}

// Answers the correction to add after moving the content by delta, 0 on an axis that is in range
// or switched off. With the view at 0 to 100 and content at 0 to 300, a delta of 20 would open a
// gap at the low edge and gives -20. Since UpdateBounds makes the content at least as large as the
// view, a gap can open at only one end.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float lo = detail::AxisOf(contentBounds_.min, axis) + detail::AxisOf(delta, axis);
    const float hi = detail::AxisOf(contentBounds_.max, axis) + detail::AxisOf(delta, axis);
    const float minOffset = detail::AxisOf(viewBounds_.min, axis) - lo;
    const float maxOffset = detail::AxisOf(viewBounds_.max, axis) - hi;
    if (minOffset < -0.001f) {
      detail::AxisOf(offset, axis) = minOffset;
    } else if (maxOffset > 0.001f) {
      detail::AxisOf(offset, axis) = maxOffset;
    }
  }
  return offset;
}

// Needs a content; the callers check for it. The bounds are measured again after a move so that
// the next CalculateOffset starts from the new position.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  const Vector2 current = content->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position.x != current.x || position.y != current.y) {
    content->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  UpdateBounds();
  const float dt = Time::deltaTime();
  Vector2 offset = CalculateOffset({});
  if (dt > 0) {
    // During a drag the pointer decides the position, so neither spring nor inertia may act.
    if (!dragging_ && (offset.sqrMagnitude() > 0 || velocity_.sqrMagnitude() > 0)) {
      Vector2 position = content->anchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        float& v = detail::AxisOf(velocity_, axis);
        if (movementType == MovementType::Elastic && detail::AxisOf(offset, axis) != 0) {
          // Spring back inside; slower after wheel scrolling so that it does not jitter.
          const float smoothTime = elasticity * (scrolling_ ? 3.0f : 1.0f);
          const float from = detail::AxisOf(position, axis);
          // The spring also takes over the velocity left from a drag or glide, so the content
          // slows down past the edge without a jerk.
          detail::AxisOf(position, axis) = SmoothDamp(from, from + detail::AxisOf(offset, axis), v, smoothTime, dt);
          if (std::fabs(v) < 1) v = 0;
        } else if (inertia) {
          // Frame-rate independent: after t seconds, v * decelerationRate^t is left.
          v *= std::pow(decelerationRate, dt);
          if (std::fabs(v) < 1) v = 0;
          detail::AxisOf(position, axis) += v * dt;
        } else {
          v = 0;
        }
      }
      if (movementType == MovementType::Clamped) {
        // CalculateOffset expects a movement from the place where the bounds were measured, hence
        // the difference to the current position.
        position += CalculateOffset(position - content->anchoredPosition());
      }
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
      // Blends the measured speed in gradually, a fifth of the way at dt 0.02, so one uneven frame
      // does not set the glide after release. Holding the pointer still measures 0 and lets the
      // velocity fade. This must come before UpdatePrevData, which overwrites prevPosition_.
      const Vector2 measured = (content->anchoredPosition() - prevPosition_) / dt;
      const float t = Mathf::Clamp01(dt * 10);
      velocity_ = velocity_ + (measured - velocity_) * t;
    }
  }
  if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
      !(content->anchoredPosition() == prevPosition_)) {
    // Saved before the event, so a move made by a listener counts as a change in the next
    // LateUpdate.
    UpdatePrevData();
    onValueChanged.Invoke(normalizedPosition());
  }
  scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
  prevPosition_ = content ? content->anchoredPosition() : Vector2{};
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
}

float ScrollRect::NormalizedPosition(int axis) {
  UpdateBounds();
  const float contentSize = detail::AxisOf(contentBounds_.size(), axis);
  const float viewSize = detail::AxisOf(viewBounds_.size(), axis);
  const float viewMin = detail::AxisOf(viewBounds_.min, axis);
  const float contentMin = detail::AxisOf(contentBounds_.min, axis);
  // Content that fits has no hidden part to divide by, so the answer is just one end or the other.
  if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize)) return viewMin > contentMin ? 1.0f : 0.0f;
  // 0 shows the left or bottom end, 1 the right or top. Content of 300 in a view of 100, starting
  // 50 before the view, gives 50 / 200 = 0.25.
  return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  if (!content) return;
  UpdateBounds();
  const float hidden = detail::AxisOf(contentBounds_.size(), axis) - detail::AxisOf(viewBounds_.size(), axis);
  // The inverse of NormalizedPosition: 0.25 of 200 hidden units puts the content's low edge 50
  // before the view's. When nothing is hidden, every value leads to the same place.
  const float wantedMin = detail::AxisOf(viewBounds_.min, axis) - value * hidden;
  Vector2 position = content->anchoredPosition();
  const float next = detail::AxisOf(position, axis) + wantedMin - detail::AxisOf(contentBounds_.min, axis);
  if (std::fabs(detail::AxisOf(position, axis) - next) > 0.01f) {
    detail::AxisOf(position, axis) = next;
    // Written directly, so this also works on an axis whose scrolling is switched off.
    content->SetAnchoredPosition(position);
    // A leftover velocity would carry the content away from the position just set.
    detail::AxisOf(velocity_, axis) = 0;
    UpdateBounds();
  }
}

Vector2 ScrollRect::normalizedPosition() { return {NormalizedPosition(0), NormalizedPosition(1)}; }
void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  // Pressing on gliding content stops it, even if no drag follows.
  if (IsLeft(e)) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!IsLeft(e) || !isActiveAndEnabled() || !content) return;
  UpdateBounds();
  pointerStartLocalCursor_ = {};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, pointerStartLocalCursor_);
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !IsLeft(e) || !isActiveAndEnabled() || !content) return;
  Vector2 cursor;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, cursor)) return;
  UpdateBounds();
  // Worked out from the start of the drag, not from the last event, so the content meets the
  // pointer again after having been held back at an edge.
  Vector2 position = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
  // Beyond the edges the content follows the pointer less and less (elastic) or not at all.
  const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    for (int axis = 0; axis < 2; ++axis) {
      // The offset has already pulled the content back to the edge; this lets it out again by the
      // damped amount. In a view of 200, an offset of -100 leaves it about 43 past the edge.
      if (detail::AxisOf(offset, axis) != 0) detail::AxisOf(position, axis) -= RubberDelta(detail::AxisOf(offset, axis), detail::AxisOf(viewBounds_.size(), axis));
    }
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  // The velocity is kept, and LateUpdate glides on with it.
  if (IsLeft(e)) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  // The wheel's y is positive away from the user, which shows what lies above: content moves down.
  Vector2 delta = e.scrollDelta;
  delta.y = -delta.y;
  if (vertical && !horizontal) {
    // With one scroll direction, the stronger wheel axis drives it, so a sideways wheel also
    // scrolls a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (e.IsScrolling()) scrolling_ = true;
  Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
  // Elastic content may pass the edge here; LateUpdate springs it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
  // A drag cut off by disabling does not resume: OnDrag does nothing until a new OnBeginDrag.
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {};
}

void ScrollRect::Configure(SettingsReader& s) {
  MonoBehaviour::Configure(s);
  s.ObjectRef("content", content);
  s.ObjectRef("viewport", viewport);
  horizontal = s.Bool("horizontal", horizontal);
  vertical = s.Bool("vertical", vertical);
  movementType = s.Enum("movementType", movementType,
                        {{"Unrestricted", MovementType::Unrestricted},
                         {"Elastic", MovementType::Elastic},
                         {"Clamped", MovementType::Clamped}});
  elasticity = s.Float("elasticity", elasticity);
  inertia = s.Bool("inertia", inertia);
  decelerationRate = s.Float("decelerationRate", decelerationRate);
  scrollSensitivity = s.Float("scrollSensitivity", scrollSensitivity);
}

}  // namespace engine
