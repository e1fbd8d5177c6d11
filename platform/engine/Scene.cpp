/*
 * Owns the root objects and drives the behaviours' callbacks from one list, in the order they were
 * registered. Entries are Refs that test false once their object is gone, so passes skip them and
 * Compact erases them after the pending destroys. Updates pass over behaviours whose Start has not
 * been called, so RunStarts must come first for a new behaviour to update in the same frame.
 */
#include "engine/Scene.h"

#include <algorithm>

namespace engine {
namespace {
struct SceneState {
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<Ref<MonoBehaviour>> behaviours;
  std::vector<Ref<Object>> pendingDestroy;
};
SceneState& S() {
  static SceneState s;
  return s;
}
std::uint64_t structureCount = 1;
}  // namespace

std::uint64_t Scene::structureVersion() { return structureCount; }
void Scene::StructureChanged() { ++structureCount; }

std::vector<std::unique_ptr<GameObject>>& Scene::Roots() { return S().roots; }

int Scene::rootCount() { return static_cast<int>(S().roots.size()); }

GameObject* Scene::GetRoot(int index) {
  if (index < 0 || index >= rootCount()) return nullptr;
  return S().roots[static_cast<std::size_t>(index)].get();
}

std::vector<GameObject*> Scene::GetRootGameObjects() {
  std::vector<GameObject*> out;
  for (const auto& r : S().roots) out.push_back(r.get());
  return out;
}

void Scene::Register(MonoBehaviour* behaviour) { S().behaviours.emplace_back(behaviour); }

void Scene::QueueDestroy(Object* obj) { S().pendingDestroy.emplace_back(obj); }

void Scene::Clear() {
  // Destroy callbacks may create objects; keep going until the scene is empty.
  for (int guard = 0; guard < 16 && !S().roots.empty(); ++guard) {
    // Works on a copy of Refs because callbacks may change the root list or destroy a root before
    // its turn.
    std::vector<Ref<GameObject>> roots;
    for (const auto& r : S().roots) roots.emplace_back(r.get());
    for (auto& r : roots) {
      if (r) Object::DestroyImmediate(r.get());
    }
  }
  S().roots.clear();
  S().behaviours.clear();
  S().pendingDestroy.clear();
  StructureChanged();
}

std::vector<MonoBehaviour*> Scene::Behaviours() {
  std::vector<MonoBehaviour*> out;
  for (const auto& b : S().behaviours) {
    if (b) out.push_back(b.get());
  }
  return out;
}

void Scene::RunStarts() {
  auto& list = S().behaviours;
  // Behaviours added by a Start are started in the same pass.
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Indexed afresh each turn, since a Start that adds a behaviour may reallocate the vector.
    MonoBehaviour* b = list[i].get();
    if (b && !b->startCalled_ && b->isActiveAndEnabled()) b->RunStart();
  }
}

void Scene::RunUpdates() {
  auto& list = S().behaviours;
  // Fixing the count makes behaviours added during the pass wait for the next one. The list may
  // grow meanwhile but must not shrink, or the index would run past its end.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    MonoBehaviour* b = list[i].get();
    if (b && b->startCalled_ && b->isActiveAndEnabled()) b->RunUpdate();
  }
}

void Scene::RunCoroutines() {
  auto& list = S().behaviours;
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    MonoBehaviour* b = list[i].get();
    // Tests the object's active state, not the behaviour's enabled state, so coroutines go on
    // while their behaviour is disabled.
    if (b && !b->coroutines_.empty() && b->gameObject()->activeInHierarchy()) b->StepCoroutines();
  }
}

void Scene::RunLateUpdates() {
  auto& list = S().behaviours;
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    MonoBehaviour* b = list[i].get();
    if (b && b->startCalled_ && b->isActiveAndEnabled()) b->RunLateUpdate();
  }
}

void Scene::BroadcastApplicationPause(bool paused) {
  auto& list = S().behaviours;
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    MonoBehaviour* b = list[i].get();
    if (b && b->isActiveAndEnabled()) b->RunApplicationPause(paused);
  }
}

void Scene::RunPendingDestroys() {
  // Destroys queued by OnDestroy run in the same pass.
  for (int guard = 0; guard < 16 && !S().pendingDestroy.empty(); ++guard) {
    std::vector<Ref<Object>> batch;
    // Swapping first lets callbacks queue into an empty vector instead of the one being walked. An
    // object queued twice is destroyed once, as its second Ref is then empty.
    batch.swap(S().pendingDestroy);
    for (auto& o : batch) {
      if (o) Object::DestroyImmediate(o.get());
    }
  }
  Compact();
}

void Scene::Compact() {
  std::erase_if(S().behaviours, [](const Ref<MonoBehaviour>& b) { return !b; });
}

}  // namespace engine
