#pragma once
#include <memory>

#include "engine/Texture2D.h"

namespace engine {

// A rectangle of a texture, drawn by images and sprite renderers.
class Sprite : public Object {
 public:
  std::shared_ptr<Texture2D> texture;
  // Pixels of the texture, origin at its bottom-left corner.
  Rect textureRect;
  // Normalised pivot within the rectangle.
  Vector2 pivot{0.5f, 0.5f};
  // How many texture pixels make one world unit (sprite renderers).
  float pixelsPerUnit = 100;

  Rect rect() const { return textureRect; }

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
};

}  // namespace engine
