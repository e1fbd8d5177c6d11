#include "engine/Animator.h"
#include "engine/Prefab.h"

namespace engine {

// Every component type of the engine that prefabs may name.
void RegisterBuiltinComponents() {
  ComponentRegistry::Register<Animator>("Animator");
}

}  // namespace engine
