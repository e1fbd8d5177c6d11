/*
 * Derives a rectangle's size and local position on demand from its anchors, pivot, size delta and
 * anchored position, so a change of the parent's rectangle shows at the next read. Reads climb the
 * hierarchy: the size needs the parent's rectangle, which needs that parent's own size. Of the
 * inherited localPosition_, localPosition() uses only z.
 */
#include "engine/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"

namespace engine {

Rect RectTransform::ParentRect() const {
  if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return {};
}

Vector2 RectTransform::size() const {
  const Rect pr = ParentRect();
  // Anchors 0 and 1 in a parent 800 wide with a sizeDelta.x of -20 give 780; equal anchors give
  // sizeDelta alone, whatever the parent's width.
  return {(anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y};
}

Rect RectTransform::rect() const {
  const Vector2 s = size();
  return {-s.x * pivot_.x, -s.y * pivot_.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
  const Rect pr = ParentRect();
  const Vector2 amin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
  const Vector2 amax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
  // The pivot picks the point between the two anchors: with anchors at x -400 and 400, a pivot of
  // 0.5 gives 0.
  return {amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
}

Vector3 RectTransform::localPosition() const {
  const Vector2 ref = AnchorReference();
  return {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 value) {
  const Vector2 ref = AnchorReference();
  // Inverse of localPosition(): the offset is stored, so the local position moves later if the
  // anchors or the parent's rectangle change.
  anchoredPosition_ = {value.x - ref.x, value.y - ref.y};
  localPosition_.z = value.z;
  MarkChanged();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  anchorMin_ = v;
  MarkChanged();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  anchorMax_ = v;
  MarkChanged();
}
void RectTransform::SetPivot(Vector2 v) {
  pivot_ = v;
  MarkChanged();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  sizeDelta_ = v;
  MarkChanged();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  MarkChanged();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // Moves the min edges and leaves the max edges in place. With position 10, size delta 100 and
  // pivot 0.5 the offsets are -40 and 60; setting -30 gives size delta 90 and position 15, and
  // offsetMax is still 60.
  const Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2::Scale(offset, Vector2{1, 1} - pivot_);
  MarkChanged();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
  MarkChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
  const Rect pr = ParentRect();
  if (axis == Axis::Horizontal) {
    // Solves size() for sizeDelta, so the result has the wanted size only under the present
    // anchors and parent.
    sizeDelta_.x = value - (anchorMax_.x - anchorMin_.x) * pr.width;
  } else {
    sizeDelta_.y = value - (anchorMax_.y - anchorMin_.y) * pr.height;
  }
  MarkChanged();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  const Rect r = rect();
  const Matrix4x4 m = localToWorldMatrix();
  corners[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
  corners[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
  corners[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
  corners[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

void RectTransform::CopyPlacementFrom(const Transform& other) {
  if (const auto* o = dynamic_cast<const RectTransform*>(&other)) {
    anchorMin_ = o->anchorMin_;
    anchorMax_ = o->anchorMax_;
    pivot_ = o->pivot_;
    sizeDelta_ = o->sizeDelta_;
    anchoredPosition_ = o->anchoredPosition_;
  }
  // Runs last because it ends in the virtual SetLocalPosition, which recomputes the anchored
  // position from the anchors and pivot copied above.
  Transform::CopyPlacementFrom(other);
}

void RectTransform::Configure(SettingsReader& settings) {
  anchorMin_ = settings.Vec2("anchorMin", anchorMin_);
  anchorMax_ = settings.Vec2("anchorMax", anchorMax_);
  pivot_ = settings.Vec2("pivot", pivot_);
  sizeDelta_ = settings.Vec2("sizeDelta", sizeDelta_);
  // Anchors and pivot are read before this, as the conversion below measures from them; the base
  // only stores the raw vector in localPosition_.
  Transform::Configure(settings);
  // A local position goes through the anchors; an anchored position, when given too, wins.
  if (settings.Has("localPosition")) SetLocalPosition(localPosition_);
  anchoredPosition_ = settings.Vec2("anchoredPosition", anchoredPosition_);
}

bool RectTransform::SetAnimatedValue(std::string_view property, float value) {
  if (property == "anchoredPosition.x" || property == "anchoredPosition.y") {
    Vector2 p = anchoredPosition_;
    (property.back() == 'x' ? p.x : p.y) = value;
    SetAnchoredPosition(p);
    return true;
  }
  if (property == "sizeDelta.x" || property == "sizeDelta.y") {
    Vector2 s = sizeDelta_;
    (property.back() == 'x' ? s.x : s.y) = value;
    SetSizeDelta(s);
    return true;
  }
  return Transform::SetAnimatedValue(property, value);
}

}  // namespace engine
