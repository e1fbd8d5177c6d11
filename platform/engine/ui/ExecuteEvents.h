#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Delivers one event to handler components.
class ExecuteEvents {
 public:
  // Calls the handler on every enabled component of target implementing H, in
  // component order. A handler may destroy or deactivate objects: components
  // gone or disabled meanwhile are skipped. Answers whether one was called.
  template <class H>
  static bool Execute(GameObject* target, PointerEventData& data, void (H::*handler)(PointerEventData&)) {
    if (!target) return false;
    std::vector<Ref<Component>> found;
    for (const auto& c : target->components()) {
      if (dynamic_cast<H*>(c.get()) && ShouldSend(c.get())) found.emplace_back(c.get());
    }
    bool called = false;
    for (auto& ref : found) {
      Component* c = ref.get();
      if (!c || !ShouldSend(c)) continue;
      (dynamic_cast<H*>(c)->*handler)(data);
      called = true;
    }
    return called;
  }

  // The first object from root upwards with an enabled component implementing H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* root) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent()) {
      GameObject* go = t->gameObject();
      for (const auto& c : go->components()) {
        if (dynamic_cast<H*>(c.get()) && ShouldSend(c.get())) return go;
      }
    }
    return nullptr;
  }

  // Execute on GetEventHandler(root); answers the object that handled it (null
  // when none did, or when the handler destroyed it).
  template <class H>
  static Ref<GameObject> ExecuteHierarchy(GameObject* root, PointerEventData& data,
                                          void (H::*handler)(PointerEventData&)) {
    Ref<GameObject> go = GetEventHandler<H>(root);
    if (go) Execute<H>(go.get(), data, handler);
    return go;
  }

 private:
  static bool ShouldSend(const Component* c);
};

}  // namespace engine
