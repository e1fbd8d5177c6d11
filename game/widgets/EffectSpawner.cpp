/*
 * Puts an effect prefab under a parent and schedules its destruction. The public methods differ
 * only in the prefab location and lifetime they pass to Spawn, which does the work and returns the
 * tween sequence that ends the effect.
 */
#include "game/widgets/EffectSpawner.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/GameConstants.h"
#include "game/services/AssetCache.h"
#include "tween/DOTween.h"

namespace game {

tween::Sequence* EffectSpawner::SpawnEffect1(engine::Transform* parent, float x, float y) {
  return Spawn(GameConstants::EffectPrefab1, kEffect1Lifetime, parent, x, y);
}

tween::Sequence* EffectSpawner::SpawnEffect2(engine::Transform* parent, float x, float y) {
  return Spawn(GameConstants::EffectPrefab2, kEffect2Lifetime, parent, x, y);
}

tween::Sequence* EffectSpawner::SpawnEffect3(engine::Transform* parent, float x, float y) {
  return Spawn(GameConstants::EffectPrefab3, kEffect3Lifetime, parent, x, y);
}

tween::Sequence* EffectSpawner::Spawn(std::string_view location, float lifetime, engine::Transform* parent, float x,
                                      float y) {
  engine::GameObject* spawned = AssetCache::GetPrefabInstance(location);
  if (!spawned) {
    // Nothing to show and nothing to destroy later.
    engine::Debug::LogError(std::string(GameConstants::EffectPrefabMissingError) + std::string(location));
    return nullptr;
  }
  engine::Transform* t = spawned->transform();
  t->SetParent(parent, true);
  // Scale and position are relative to the parent, so they are set after it is attached. With x 10
  // and y -5 the effect sits at (10, -5, 0) in the parent's space.
  t->SetLocalScale({1, 1, 1});
  t->SetLocalPosition({x, y, 0});
  // The callback holds the object by handle: if its parent went first, there is nothing left to destroy.
  engine::Ref<engine::GameObject> holder(spawned);
  tween::Sequence* sequence = tween::DOTween::Sequence();
  // The interval is appended first so that the destroy waits for it: a lifetime of 6 runs the
  // callback six seconds into the sequence.
  sequence->AppendInterval(lifetime);
  sequence->AppendCallback([holder] {
    if (holder) engine::Object::Destroy(holder.get());
  });
  return sequence;
}

}  // namespace game
