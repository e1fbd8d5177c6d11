/*
 * Carries an effect's alpha, enabled state and material to an image or a sprite renderer that may
 * be gone by the time of the call. Both kinds follow one pattern: test the reference, then
 * forward, with a neutral answer otherwise.
 */
#include "effects/BlendTargetAdapter.h"

namespace effects {
namespace {
// a == b fails for NaN on either side, so a NaN is always written.
void WriteAlpha(engine::Color& color, float alpha) {
  if (color.a == alpha) return;
  color.a = alpha;
}
}  // namespace

// The 0 of a missing image looks the same as a fully transparent one, so alpha cannot serve as an
// existence test.
float GraphicBlendTarget::Alpha() const { return graphic ? graphic->color.a : 0.0f; }
void GraphicBlendTarget::SetAlpha(float alpha) {
  if (graphic) WriteAlpha(graphic->color, alpha);
}
bool GraphicBlendTarget::Enabled() const { return graphic && graphic->enabled(); }
void GraphicBlendTarget::SetEnabled(bool enabled) {
  if (graphic) graphic->SetEnabled(enabled);
}
std::shared_ptr<engine::Material> GraphicBlendTarget::Material() const {
  return graphic ? graphic->material : nullptr;
}
// The image shares ownership of the material with the effect that made it; passing null clears it.
void GraphicBlendTarget::SetMaterial(std::shared_ptr<engine::Material> material) {
  if (graphic) graphic->material = std::move(material);
}

float SpriteBlendTarget::Alpha() const { return spriteRenderer ? spriteRenderer->color.a : 0.0f; }
void SpriteBlendTarget::SetAlpha(float alpha) {
  if (spriteRenderer) WriteAlpha(spriteRenderer->color, alpha);
}
bool SpriteBlendTarget::Enabled() const { return spriteRenderer && spriteRenderer->enabled(); }
void SpriteBlendTarget::SetEnabled(bool enabled) {
  if (spriteRenderer) spriteRenderer->SetEnabled(enabled);
}
std::shared_ptr<engine::Material> SpriteBlendTarget::Material() const {
  return spriteRenderer ? spriteRenderer->material : nullptr;
}
void SpriteBlendTarget::SetMaterial(std::shared_ptr<engine::Material> material) {
  if (spriteRenderer) spriteRenderer->material = std::move(material);
}

}  // namespace effects
