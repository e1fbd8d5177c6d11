/*
 * Prefabs and scenes find the two concrete effects through these strings, so renaming a class must
 * leave its string alone.
 */
#include "effects/EffectComponents.h"

#include "effects/GraphicBlendEffect.h"
#include "effects/SpriteBlendEffect.h"
#include "engine/Prefab.h"

namespace effects {

void RegisterEffectComponents() {
  engine::ComponentRegistry::Register<GraphicBlendEffect>("GraphicBlendEffect");
  engine::ComponentRegistry::Register<SpriteBlendEffect>("SpriteBlendEffect");
}

}  // namespace effects
