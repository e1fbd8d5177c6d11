/*
 * Wires the material blend effect to a sprite renderer: the target wraps the renderer that was
 * found or just added, and is set before the material is created.
 */
#include "effects/SpriteBlendEffect.h"

#include <memory>

#include "effects/BlendShaders.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace effects {

void SpriteBlendEffect::Setup() {
  engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
  if (!renderer) renderer = gameObject()->AddComponent<engine::SpriteRenderer>();
  SetTarget(std::make_shared<SpriteBlendTarget>(renderer));
  CreateMaterial();
}

std::string_view SpriteBlendEffect::ShaderName() const { return BlendShaders::SpriteDefault; }

}  // namespace effects
