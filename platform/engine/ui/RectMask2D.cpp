/*
 * Computes the area a mask leaves visible and tests window points against it. localClipRect gives
 * one mask's padded rectangle in local space; IsRaycastLocationValid brings the point into that
 * space, while GetScreenClipRect takes the rectangles of all masks up the parent chain to window
 * pixels and intersects them.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIFrame.h"

namespace engine {

RectTransform* RectMask2D::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Rect RectMask2D::localClipRect() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return {};
  const Rect r = rt->rect();
  // Padding wider than the rectangle gives an empty area, not a negative one: width 100 with 60 on
  // both sides gives 0.
  return {r.x + padding.x, r.y + padding.y, std::max(0.0f, r.width - padding.x - padding.z),
          std::max(0.0f, r.height - padding.y - padding.w)};
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const {
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, local)) return false;
  return localClipRect().Contains(local);
}

bool RectMask2D::GetScreenClipRect(const Transform* transform, Rect& clip) {
  bool found = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const Transform* t = transform; t; t = t->parent()) {
    const auto* mask = t->gameObject()->GetComponent<RectMask2D>();
    if (!mask || !mask->isActiveAndEnabled()) continue;
    Matrix4x4 m;
    // A mask that has no mapping to the screen is skipped as if it were absent.
    if (!Canvas::LocalToScreenMatrix(t, m)) continue;
    const Rect r = mask->localClipRect();
    const Vector3 corners[4] = {m.MultiplyPoint({r.xMin(), r.yMin(), 0}), m.MultiplyPoint({r.xMax(), r.yMin(), 0}),
                                m.MultiplyPoint({r.xMin(), r.yMax(), 0}), m.MultiplyPoint({r.xMax(), r.yMax(), 0})};
    // The corners may be rotated, so the clip uses the upright box around all four.
    float a0 = corners[0].x, b0 = corners[0].y, a1 = a0, b1 = b0;
    for (const Vector3& c : corners) {
      a0 = std::min(a0, c.x);
      a1 = std::max(a1, c.x);
      b0 = std::min(b0, c.y);
      b1 = std::max(b1, c.y);
    }
    if (!found) {
      x0 = a0, y0 = b0, x1 = a1, y1 = b1;
      found = true;
    } else {
      // Edges may cross here and stay crossed, so later masks cannot reopen the area: 0 to 100
      // with 150 to 200 gives 150 to 100, which becomes width 0 at the end.
      x0 = std::max(x0, a0), y0 = std::max(y0, b0), x1 = std::min(x1, a1), y1 = std::min(y1, b1);
    }
  }
  if (found) clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  return found;
}

void RectMask2D::Configure(SettingsReader& s) {
  MonoBehaviour::Configure(s);
  const auto p = detail::ReadFour(s, "padding", {padding.x, padding.y, padding.z, padding.w});
  padding = {p[0], p[1], p[2], p[3]};
}

void RectMask2D::Awake() {
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace engine
