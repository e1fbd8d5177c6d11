#pragma once
#include <memory>

#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/MonoBehaviour.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws in its RectTransform's rectangle: the base of Image
// and Text. Drawing order is hierarchy order under the canvas.
class Graphic : public MonoBehaviour {
 public:
  Color color = Color::white();
  // Null draws with the default UI material ("UI/Default").
  std::shared_ptr<Material> material;
  // Whether pointer events can hit it; also invisible graphics (alpha 0) are hit.
  bool raycastTarget = true;
  // An extra alpha factor applied when drawing, kept apart from color (a toggle
  // shows and hides its check mark through it).
  float rendererAlpha = 1;

  RectTransform* rectTransform() const;
  // The nearest enabled canvas at or above the object, or null.
  Canvas* canvas() const;
  // material, or the default UI material when none is set.
  const std::shared_ptr<Material>& materialForRendering() const;
  static const std::shared_ptr<Material>& defaultGraphicMaterial();

  // Whether a window point lies in the rectangle (edges: left and bottom in,
  // right and top out). Masks and raycastTarget are the event system's business.
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  void Configure(SettingsReader& settings) override;
  // "color.r", "color.g", "color.b", "color.a".
  bool SetAnimatedValue(std::string_view property, float value) override;
  void Awake() override;
};

}  // namespace engine
