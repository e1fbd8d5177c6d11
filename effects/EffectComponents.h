#pragma once

namespace effects {

// Registers the effect components by name, so prefabs and scenes can carry them:
// "GraphicBlendEffect" and "SpriteBlendEffect".
void RegisterEffectComponents();

}  // namespace effects
