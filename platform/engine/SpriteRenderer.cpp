/*
 * Fills a sprite renderer from its settings and lets an animation drive its colour one channel at
 * a time.
 */
#include "engine/SpriteRenderer.h"

#include "engine/Material.h"
#include "engine/Prefab.h"
#include "engine/Sprite.h"

namespace engine {

void SpriteRenderer::Configure(SettingsReader& settings) {
  MonoBehaviour::Configure(settings);
  // Unlike the fields below, the sprite does not fall back on its current value.
  sprite = settings.Asset<Sprite>("sprite");
  color = settings.ColorValue("color", color);
  sortingOrder = settings.Int("sortingOrder", sortingOrder);
  flipX = settings.Bool("flipX", flipX);
  flipY = settings.Bool("flipY", flipY);
}

bool SpriteRenderer::SetAnimatedValue(std::string_view property, float value) {
  // Seven characters are "color." plus one letter, so "color.red" is refused rather than matched
  // by its last letter.
  if (!property.starts_with("color.") || property.size() != 7) return false;
  switch (property.back()) {
    case 'r': color.r = value; return true;
    case 'g': color.g = value; return true;
    case 'b': color.b = value; return true;
    case 'a': color.a = value; return true;
    default: return false;
  }
}

}  // namespace engine
