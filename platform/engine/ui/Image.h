#pragma once
#include <memory>

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Draws a sprite (or a plain rectangle of its colour when it has none),
// stretched over its rectangle and tinted by its colour.
class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  // Keep the sprite's aspect ratio, centred in the rectangle.
  bool preserveAspect = false;

  // Sizes the rectangle to the sprite's pixel size (scaled by the canvas's
  // reference pixels per unit over the sprite's pixels per unit, 1 by default)
  // with the anchors collapsed to anchorMin. Nothing without a sprite.
  void SetNativeSize();

  void Configure(SettingsReader& settings) override;
};

}  // namespace engine
