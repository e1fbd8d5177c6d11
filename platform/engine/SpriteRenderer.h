#pragma once
#include <memory>

#include "engine/Math.h"
#include "engine/MonoBehaviour.h"

namespace engine {

class Sprite;
class Material;

// Draws a sprite in world space: its texture rectangle, sized by its pixels per
// unit around its pivot, tinted by color, through material (the default sprite
// shader when none is set). Lower sorting orders draw first.
class SpriteRenderer final : public MonoBehaviour {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  std::shared_ptr<Material> material;
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;

  void Configure(SettingsReader& settings) override;
  // "color.r", "color.g", "color.b", "color.a".
  bool SetAnimatedValue(std::string_view property, float value) override;
};

}  // namespace engine
