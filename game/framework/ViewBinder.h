#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/GameObject.h"

namespace game {

class Bindable;

// One bindable reference: its name, whether it wants the object itself or a
// component of a type, and how to write the value found.
struct Binding {
  std::string name;
  bool wantsObject = false;
  // The matching object's component of the reference's type, or null.
  std::function<engine::Object*(engine::GameObject*)> pick;
  std::function<void(Bindable&, engine::Object*)> write;
};

// The references of a bindable class, in declaration order.
template <class Owner>
class BindingList {
 public:
  // A reference held in a field of the owner: engine::Ref<GameObject> or engine::Ref<SomeComponent>.
  template <class T>
  BindingList& Add(std::string name, engine::Ref<T> Owner::*field) {
    return Push<T>(std::move(name), [field](Bindable& target, engine::Object* value) {
      static_cast<Owner&>(target).*field = dynamic_cast<T*>(value);
    });
  }
  // A class-level reference (a static field).
  template <class T>
  BindingList& AddStatic(std::string name, engine::Ref<T>* field) {
    return Push<T>(std::move(name), [field](Bindable&, engine::Object* value) { *field = dynamic_cast<T*>(value); });
  }
  // Appends a base class's references (inherited ones come first).
  template <class Base>
  BindingList& Inherit(const BindingList<Base>& base) {
    static_assert(std::is_base_of_v<Base, Owner>);
    for (const Binding& b : base.entries()) entries_.push_back(b);
    return *this;
  }
  const std::vector<Binding>& entries() const { return entries_; }

 private:
  template <class T>
  BindingList& Push(std::string name, std::function<void(Bindable&, engine::Object*)> write) {
    static_assert(std::is_same_v<T, engine::GameObject> || std::is_base_of_v<engine::Component, T>,
                  "a bound reference is a GameObject or a component");
    Binding b;
    b.name = std::move(name);
    b.wantsObject = std::is_same_v<T, engine::GameObject>;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      b.pick = [](engine::GameObject* go) -> engine::Object* { return go; };
    } else {
      b.pick = [](engine::GameObject* go) -> engine::Object* { return go->GetComponent<T>(); };
    }
    b.write = std::move(write);
    entries_.push_back(std::move(b));
    return *this;
  }

  std::vector<Binding> entries_;
};

// A class whose references the binder fills by object name.
class Bindable {
 public:
  virtual ~Bindable() = default;
  virtual const std::vector<Binding>& GetBindings() const = 0;
};

// Fills references from an instantiated prefab by object name.
class ViewBinder {
 public:
  // Each reference gets the first object under root (root first, then its
  // descendants in pre-order, inactive ones included) whose name equals the
  // reference's name: the object itself or its component of the reference's
  // type (none when it has no such component). No match leaves the reference unchanged.
  static void AutoBind(Bindable& target, engine::GameObject* root);
  // Appends every descendant of parent in pre-order.
  static void CollectChildren(engine::Transform* parent, std::vector<engine::Transform*>& list);
  static engine::Transform* FindChild(std::string_view name, const std::vector<engine::Transform*>& list);
};

}  // namespace game
