/*
 * Turns a window point into the image's local space, then into a pixel of its sprite's texture,
 * and compares that pixel's alpha with the threshold.
 */
#include "game/widgets/SpriteAlphaHitTest.h"

#include <exception>
#include <string>

#include "engine/Debug.h"
#include "engine/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/GameConstants.h"

namespace game {

bool SpriteAlphaHitTest::IsOpaqueAt(const engine::Image& image, engine::Vector2 screenPoint, float threshold) {
  if (!image.sprite) return false;
  // A failed conversion leaves (0, 0), which is then tested like any point.
  engine::Vector2 local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(image.rectTransform(), screenPoint, nullptr, local);
  return IsOpaqueAtLocal(image, local, threshold);
}

bool SpriteAlphaHitTest::IsOpaqueAtLocal(const engine::Image& image, engine::Vector2 local, float threshold) {
  const engine::Sprite* sprite = image.sprite.get();
  const engine::RectTransform* rt = image.rectTransform();
  if (!sprite || !rt) return false;
  const engine::Rect rect = rt->rect();
  const engine::Vector2 pivot = rt->pivot();
  // Local points count from the pivot; this makes them count from the lower left corner. In a
  // rectangle 100 wide with its pivot at 0.5, local x -20 becomes 30.
  const float x = local.x + pivot.x * rect.width;
  const float y = local.y + pivot.y * rect.height;
  const engine::Rect tr = sprite->textureRect;
  if (x < 0 || y < 0 || x > tr.width || y > tr.height) return false;
  try {
    if (!sprite->texture) throw engine::EngineException("the sprite " + sprite->name() + " has no texture");
    // The sprite may fill only part of its texture, so the offset of textureRect is added before
    // the fraction is cut off.
    const engine::Color pixel =
        sprite->texture->GetPixel(static_cast<int>(tr.x + x), static_cast<int>(tr.y + y));
    // Strictly above: a pixel whose alpha equals the threshold does not count.
    return pixel.a > threshold;
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string(GameConstants::HitTestErrorPrefix) + e.what());
    return false;
  }
}

}  // namespace game
