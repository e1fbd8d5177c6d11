#include "engine/ui/RectTransformUtility.h"

#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFrame.h"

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
  Vector2 local;
  if (!detail::WindowToLocal(ToScreen(rect), screenPoint, local)) return false;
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
