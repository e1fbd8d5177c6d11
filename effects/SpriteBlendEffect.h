#pragma once
#include <string_view>

#include "effects/MaterialBlendEffect.h"

namespace effects {

// A blend effect for the sprite renderer on its object (added when missing).
class SpriteBlendEffect final : public MaterialBlendEffect {
 public:
  void Setup() override;
  std::string_view ShaderName() const override;
};

}  // namespace effects
