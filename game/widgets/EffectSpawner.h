#pragma once
#include <string_view>

#include "engine/Transform.h"
#include "tween/Sequence.h"

namespace game {

// Shows an effect prefab under a parent for a fixed time, then destroys it.
// The lifetime is a tween sequence (a wait, then the destroy); the answer is
// that sequence, or null when the package has no prefab at the effect's
// location. x and y are in the parent's local units.
class EffectSpawner {
 public:
  // The sparkle burst, 2 s.
  static tween::Sequence* SpawnEffect1(engine::Transform* parent, float x, float y);
  // The ring, 2 s.
  static tween::Sequence* SpawnEffect2(engine::Transform* parent, float x, float y);
  // The slow glow, 6 s.
  static tween::Sequence* SpawnEffect3(engine::Transform* parent, float x, float y);

  static constexpr float kEffect1Lifetime = 2.0f;
  static constexpr float kEffect2Lifetime = 2.0f;
  static constexpr float kEffect3Lifetime = 6.0f;

 private:
  static tween::Sequence* Spawn(std::string_view location, float lifetime, engine::Transform* parent, float x,
                                float y);
};

}  // namespace game
