#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"

namespace engine {

// The one open scene: its root objects in order, the behaviours that receive
// per-frame callbacks, and the objects waiting for their end-of-frame destroy.
class Scene {
 public:
  static int rootCount();
  static GameObject* GetRoot(int index);
  static std::vector<GameObject*> GetRootGameObjects();

  // Destroys every object at once (with callbacks) and empties the frame lists.
  static void Clear();

  // Frame loop use.
  static void RunStarts();
  static void RunUpdates();
  static void RunCoroutines();
  static void RunLateUpdates();
  static void RunPendingDestroys();
  static void BroadcastApplicationPause(bool paused);
  // Every live behaviour, in the order they were added.
  static std::vector<MonoBehaviour*> Behaviours();

  // Counts the changes of the scene's structure: objects and components added or removed,
  // parents and sibling order, activation and enabled states, canvas sorting. What is cached
  // from the structure (canvases in drawing order, the sprite renderers, layout order)
  // compares it to know when to rebuild.
  static std::uint64_t structureVersion();
  static void StructureChanged();

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;
  friend class MonoBehaviour;
  friend class PrefabBuilder;
  static std::vector<std::unique_ptr<GameObject>>& Roots();
  static void Register(MonoBehaviour* behaviour);
  static void QueueDestroy(Object* obj);
  static void Compact();
};

}  // namespace engine
