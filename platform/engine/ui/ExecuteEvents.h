#pragma once
#include <array>
#include <type_traits>
#include <vector>

#include "engine/Fault.h"
#include "engine/GameObject.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Delivers one event to handler components. A handler that throws is logged and
// the event goes on to the next one.
class ExecuteEvents {
 public:
  // Calls the handler on every enabled component of target implementing H, in
  // component order. A handler may destroy or deactivate objects: components
  // gone or disabled meanwhile are skipped. Answers whether one was called.
  template <class H>
  static bool Execute(GameObject* target, PointerEventData& data, void (H::*handler)(PointerEventData&)) {
    if (!target) return false;
    // The handlers are found before any is called; a few fit on the stack, more are rare.
    constexpr std::size_t kInline = 8;
    std::array<Ref<Component>, kInline> inlineFound;
    std::vector<Ref<Component>> moreFound;
    std::size_t count = 0;
    for (const auto& c : target->components()) {
      if (!dynamic_cast<H*>(c.get()) || !ShouldSend(c.get())) continue;
      if (count < kInline) {
        inlineFound[count] = Ref<Component>(c.get());
      } else {
        moreFound.emplace_back(c.get());
      }
      ++count;
    }
    bool called = false;
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = (i < kInline ? inlineFound[i] : moreFound[i - kInline]).get();
      if (!c || !ShouldSend(c)) continue;
      Contain(HandlerName<H>(), c->gameObject(), {}, [&] { (dynamic_cast<H*>(c)->*handler)(data); });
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
  // What a fault's log line calls the handler.
  template <class H>
  static const char* HandlerName() {
    if constexpr (std::is_same_v<H, IPointerDownHandler>) return "OnPointerDown";
    else if constexpr (std::is_same_v<H, IPointerUpHandler>) return "OnPointerUp";
    else if constexpr (std::is_same_v<H, IPointerClickHandler>) return "OnPointerClick";
    else if constexpr (std::is_same_v<H, IInitializePotentialDragHandler>) return "OnInitializePotentialDrag";
    else if constexpr (std::is_same_v<H, IBeginDragHandler>) return "OnBeginDrag";
    else if constexpr (std::is_same_v<H, IDragHandler>) return "OnDrag";
    else if constexpr (std::is_same_v<H, IEndDragHandler>) return "OnEndDrag";
    else if constexpr (std::is_same_v<H, IScrollHandler>) return "OnScroll";
    else return "UI event handler";
  }
};

}  // namespace engine
