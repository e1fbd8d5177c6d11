/*
 * Keeps a number inside a range and mirrors it in the anchors of a fill and a handle. Pointer
 * input becomes a fraction of the handle's or fill's parent area, then a value, and joins the code
 * setters in Set, which clamps, stores, redraws and notifies in that order. Configure bypasses
 * Set, so loading settings notifies nobody, and OnEnable brings the visuals in line.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIFrame.h"

namespace engine {
void Slider::SetMinValue(float v) {
  if (minValue_ == v) return;
  minValue_ = v;
  // Brings the old value into the new range. Set returns early if the value still fits, yet its
  // fraction has changed: 5 is 0.5 of 0..10 but 0.25 of 0..20. Hence the separate redraw below.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (maxValue_ == v) return;
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  if (wholeNumbers_ == v) return;
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  float c = Mathf::Clamp(v, minValue_, maxValue_);
  if (wholeNumbers_) c = std::round(c);
  return c;
}

float Slider::value() const { return wholeNumbers_ ? std::round(value_) : value_; }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  const float next = ClampValue(v);
  // Compared after clamping: with range 0..1 and value 1, setting 5 yields 1 again, so nothing is
  // redrawn or notified.
  if (value_ == next) return;
  value_ = next;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(next);
}

float Slider::normalizedValue() const {
  // An empty range has no meaningful fraction, so it is answered before the interpolation.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0;
  return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  // Anchors count from the left or bottom, so reversed directions mirror the fraction. At 0.25 a
  // left-to-right fill spans 0..0.25, a right-to-left one 0.75..1.
  const float at = reversed() ? 1 - n : n;
  if (fillRect) {
    Vector2 lo{0, 0}, hi{1, 1};
    if (reversed()) {
      detail::AxisOf(lo, axis()) = at;
    } else {
      detail::AxisOf(hi, axis()) = at;
    }
    fillRect->SetAnchorMin(lo);
    fillRect->SetAnchorMax(hi);
  }
  if (handleRect) {
    Vector2 lo{0, 0}, hi{1, 1};
    // Equal anchors on the sliding axis pin the handle to one point; on the other axis it keeps
    // spanning the parent.
    detail::AxisOf(lo, axis()) = at;
    detail::AxisOf(hi, axis()) = at;
    handleRect->SetAnchorMin(lo);
    handleRect->SetAnchorMax(hi);
  }
}

bool Slider::MayDrag(const PointerEventData& e) const {
  return IsInteractable() && e.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The pointer moves in the area the handle (or else the fill) is laid out in.
  const RectTransform* area = nullptr;
  if (handleRect) area = dynamic_cast<const RectTransform*>(handleRect->parent());
  if (!area && fillRect) area = dynamic_cast<const RectTransform*>(fillRect->parent());
  if (!area) return;
  const Rect r = area->rect();
  const float length = detail::AxisOf(r.size(), axis());
  // Written as a negation so that a NaN length is rejected too, before the division below.
  if (!(length > 0)) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
  // Measured from the area's lower edge on the axis, less the grab offset. In an area 200 wide, a
  // pointer 60 in with offset 10 gives 50 / 200 = 0.25, or 0.75 when reversed.
  const float along = detail::AxisOf(local - r.position() - dragOffset_, axis());
  const float t = Mathf::Clamp01(along / length);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!MayDrag(e)) return;
  // Cleared on each accepted press, so an offset from an earlier handle grab doesn't shift this
  // one.
  dragOffset_ = {};
  // Grabbing the handle keeps it where it is under the pointer; elsewhere the value jumps.
  if (handleRect && RectTransformUtility::RectangleContainsScreenPoint(handleRect.get(), e.position)) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handleRect.get(), e.position, local)) {
      dragOffset_ = local;  // from the handle's pivot, which marks the value
    }
  } else {
    UpdateDrag(e);
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (MayDrag(e)) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::Configure(SettingsReader& s) {
  Selectable::Configure(s);
  direction = s.Enum("direction", direction,
                     {{"LeftToRight", Direction::LeftToRight},
                      {"RightToLeft", Direction::RightToLeft},
                      {"BottomToTop", Direction::BottomToTop},
                      {"TopToBottom", Direction::TopToBottom}});
  minValue_ = s.Float("minValue", minValue_);
  maxValue_ = s.Float("maxValue", maxValue_);
  wholeNumbers_ = s.Bool("wholeNumbers", wholeNumbers_);
  // Read after the range and wholeNumbers, since ClampValue depends on all three.
  value_ = ClampValue(s.Float("value", value_));
  s.ObjectRef("fillRect", fillRect);
  s.ObjectRef("handleRect", handleRect);
}

void Slider::OnEnable() { UpdateVisuals(); }

}  // namespace engine
