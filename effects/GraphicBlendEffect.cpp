/*
 * Binds the material effect to a UI image, building the target adapter before the material because
 * CreateMaterial hands the new material to the current target.
 */
#include "effects/GraphicBlendEffect.h"

#include <memory>

#include "effects/BlendShaders.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace effects {

void GraphicBlendEffect::Setup() {
  engine::Image* image = GetComponent<engine::Image>();
  if (!image) image = gameObject()->AddComponent<engine::Image>();
  SetTarget(std::make_shared<GraphicBlendTarget>(image));
  CreateMaterial();
}

std::string_view GraphicBlendEffect::ShaderName() const { return BlendShaders::GraphicDefault; }

}  // namespace effects
