#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Transform;
class MonoBehaviour;

// A scene object: a name, an own active flag, a transform and components.
// Objects are owned by the scene (roots) or by their parent's transform.
class GameObject final : public Object {
 public:
  // A new active object at the scene root with a plain Transform.
  static GameObject* Create(std::string name = "GameObject");
  // The first active object with that name anywhere in the scene, or null.
  static GameObject* Find(std::string_view name);

  ~GameObject() override;

  Transform* transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  // Adds a component; for an active object its Awake and OnEnable run at once.
  // Adding a RectTransform replaces the plain Transform, keeping its placement.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(Attach(std::move(c)));
  }
  // Adds a component made elsewhere (the prefab factory).
  Component* AddComponentInstance(std::unique_ptr<Component> component);

  // The first component that is a T. The answer (a missing one too) is kept in a
  // small per-object cache that every change of the component list clears, so
  // asking again does not repeat the type checks.
  template <class T>
  T* GetComponent() const {
    if (const Lookup* l = LookupOf<T>()) return static_cast<T*>(l->found);
    return FirstOf<T>();
  }
  // How many components are a T, kept in the same cache.
  template <class T>
  int CountComponents() const {
    Lookup* l = LookupOf<T>();
    if (l && l->count >= 0) return l->count;
    int n = 0;
    for (const auto& c : components_) n += dynamic_cast<T*>(c.get()) ? 1 : 0;
    if (l) l->count = n;
    return n;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Searches this object, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Searches this object, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Engine use: an object under construction from a prefab runs no callbacks
  // until it is committed.
  bool isLoading() const { return loading_; }
  // Inside Destroy of this object (its and its children's destroy callbacks are running).
  bool isDestroying() const { return destroying_; }

 private:
  friend class Transform;
  friend class Component;
  friend class Scene;
  friend class PrefabBuilder;
  explicit GameObject(std::string name);

  Component* Attach(std::unique_ptr<Component> c);
  void ReplaceTransform(std::unique_ptr<Transform> t);
  void RemoveComponent(Component* c);
  // Recomputes activeInHierarchy for this subtree and runs enable/disable callbacks.
  void UpdateActiveInHierarchy();
  void DestroyNow() override;
  void MarkForDestroy() override;
  void RunDestroyCallbacks();

  // GetComponent's and CountComponents' answers by type: `found` is already of
  // the asked type; count is -1 until asked.
  struct Lookup {
    const void* key = nullptr;
    void* found = nullptr;
    int count = -1;
  };
  static constexpr std::size_t kLookups = 4;
  template <class T>
  T* FirstOf() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  // The cache entry for T, filled on a miss (over the oldest entry); null while torn down.
  template <class T>
  Lookup* LookupOf() const {
    if (lookupsOff_) return nullptr;
    const void* key = &typeid(T);
    for (Lookup& l : lookups_) {
      if (l.key == key) return &l;
    }
    Lookup& l = lookups_[nextLookup_];
    nextLookup_ = static_cast<std::uint8_t>((nextLookup_ + 1) % kLookups);
    l = {key, FirstOf<T>(), -1};
    return &l;
  }
  // Called by every change of components_.
  void ForgetLookups() { lookups_ = {}; }

  std::vector<std::unique_ptr<Component>> components_;
  mutable std::array<Lookup, kLookups> lookups_{};
  mutable std::uint8_t nextLookup_ = 0;
  bool lookupsOff_ = false;  // while the object is torn down
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool loading_ = false;
  bool pendingDestroy_ = false;
  bool destroying_ = false;
};

}  // namespace engine

#include "engine/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (int i = 0; i < transform_->childCount(); ++i) {
    if (T* t = transform_->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (int i = 0; i < transform_->childCount(); ++i) {
    for (T* t : transform_->GetChild(i)->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* c = go->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
