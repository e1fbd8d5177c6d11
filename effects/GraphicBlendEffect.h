#pragma once
#include <string_view>

#include "effects/MaterialBlendEffect.h"

namespace effects {

// A blend effect for the UI image on its object (added when missing).
class GraphicBlendEffect final : public MaterialBlendEffect {
 public:
  void Setup() override;
  std::string_view ShaderName() const override;
};

}  // namespace effects
