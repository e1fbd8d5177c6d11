#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
// Local units to window pixels: through the canvas for screen-space UI; a
// transform outside every canvas counts its world units as pixels.
Matrix4x4 ToScreen(const RectTransform* rect) {
  Matrix4x4 m;
  if (!Canvas::LocalToScreenMatrix(rect, m)) m = rect->localToWorldMatrix();
  return m;
}
}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* /*camera*/, Vector2& localPoint) {
  localPoint = {};
  if (!rect) return false;
  const Matrix4x4 m = ToScreen(rect);
  // The view looks along z: solve origin + u * ax + v * ay = point in x and y.
  const float ax = m.at(0, 0), ay = m.at(1, 0);
  const float bx = m.at(0, 1), by = m.at(1, 1);
  const float det = ax * by - bx * ay;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
  const float px = screenPoint.x - m.at(0, 3);
  const float py = screenPoint.y - m.at(1, 3);
  const Vector2 local{(px * by - bx * py) / det, (ax * py - px * ay) / det};
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
  localPoint = local;
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::LocalPointToScreenPoint(const RectTransform* rect, Vector2 localPoint) {
  if (!rect) return localPoint;
  return ToScreen(rect).MultiplyPoint(localPoint).xy();
}

}  // namespace engine
