#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Prefab.h"
#include "engine/SpriteRenderer.h"

namespace engine {

// Every component type of the engine that prefabs may name.
void RegisterBuiltinComponents() {
  ComponentRegistry::Register<Animator>("Animator");
  ComponentRegistry::Register<AudioSource>("AudioSource");
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
}

}  // namespace engine
