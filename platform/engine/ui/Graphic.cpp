/*
 * Holds what drawable UI components share: finding their canvas, choosing a material, testing a
 * point against their rectangle, and taking settings and animated values. Graphics without a
 * material of their own all use one default material, created at first use.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
  // Starts at the object itself and stops at the first enabled canvas, which may be a nested one
  // and not the root.
  for (const Transform* t = transform(); t; t = t->parent()) {
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

const std::shared_ptr<Material>& Graphic::defaultGraphicMaterial() {
  // The initialiser runs once and the static lives on, so the returned reference stays valid. A
  // change to this material shows on every graphic that uses it.
  static const std::shared_ptr<Material> m = [] {
    auto mat = std::make_shared<Material>(Shader::Find("UI/Default"));
    mat->SetName("Default UI Material");
    return mat;
  }();
  return m;
}

// By reference: the renderer asks once per drawn graphic, and a copy would count references each time.
const std::shared_ptr<Material>& Graphic::materialForRendering() const {
  // Both branches have the same type, so the conditional yields a reference to an existing pointer
  // and makes no temporary.
  return material ? material : defaultGraphicMaterial();
}

bool Graphic::ContainsScreenPoint(Vector2 screenPoint) const {
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

void Graphic::Configure(SettingsReader& s) {
  MonoBehaviour::Configure(s);
  color = s.ColorValue("color", color);
  raycastTarget = s.Bool("raycastTarget", raycastTarget);
  // Read only if the setting is present, so a missing one keeps the current material.
  if (s.Has("material")) material = s.Asset<Material>("material");
}

bool Graphic::SetAnimatedValue(std::string_view property, float value) {
  if (property == "color.r") color.r = value;
  else if (property == "color.g") color.g = value;
  else if (property == "color.b") color.b = value;
  else if (property == "color.a") color.a = value;
  else return MonoBehaviour::SetAnimatedValue(property, value);
  return true;
}

void Graphic::Awake() {
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace engine
