#pragma once
#include "engine/Math.h"
#include "engine/ui/Image.h"

namespace game {

// Whether a window point lies over a visible pixel of an image's sprite, so a
// click in a transparent corner of an irregular shape reaches what lies below.
class SpriteAlphaHitTest {
 public:
  // screenPoint: window pixels, origin at the bottom left. One unit of the
  // image's rectangle is taken as one pixel of the sprite (images at native
  // size). The rectangle's edges count as inside. A failed pixel read is logged
  // as an error and answers false; an image without a sprite answers false.
  static bool IsOpaqueAt(const engine::Image& image, engine::Vector2 screenPoint, float threshold);
  // The same test for a point already in the image's own local space (callers
  // that test many images under one parent convert the point once).
  static bool IsOpaqueAtLocal(const engine::Image& image, engine::Vector2 localPoint, float threshold);
};

}  // namespace game
