#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;
class GameObject;
class Prefab;

namespace detail {
// Shared between an object and every handle to it; cleared when the object dies.
struct Life {
  Object* object = nullptr;
};
}  // namespace detail

// Base of everything that lives in the scene or is an asset: game objects,
// components, sprites, textures, clips. Handles (Ref<T>) see it as missing once
// it has been destroyed.
class Object {
 public:
  Object();
  explicit Object(std::string name);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  std::int64_t GetInstanceID() const { return id_; }

  // Destroyed at the end of the current frame (game objects with all their children).
  static void Destroy(Object* obj);
  // Destroyed at once.
  static void DestroyImmediate(Object* obj);
  // A new independent copy of the prefab's object tree at the scene root, or null.
  static GameObject* Instantiate(const Prefab& prefab);

  const std::shared_ptr<detail::Life>& life() const { return life_; }

 protected:
  // Called by Destroy/DestroyImmediate; game objects and components override.
  virtual void DestroyNow();
  virtual void MarkForDestroy();

 private:
  std::shared_ptr<detail::Life> life_;
  std::string name_;
  std::int64_t id_;
};

// A handle to an object that tests as missing once the object is destroyed.
// Never dangles: get() answers null for a dead object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(U* obj) : life_(obj ? obj->life() : nullptr), ptr_(obj) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

  T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  // Identity comparison; two handles of dead objects of the same origin stay equal.
  template <class U>
  bool operator==(const Ref<U>& o) const { return life_ == o.life_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { life_.reset(); ptr_ = nullptr; }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<detail::Life> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
