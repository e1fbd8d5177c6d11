#pragma once
#include <string_view>

namespace engine {

class GameObject;

namespace detail {
// Logs the exception being handled (call only from inside a catch block).
void LogFault(std::string_view callback, std::string_view name, bool ownerGone) noexcept;
// The owners of the callbacks running now, innermost last.
int PushOwner(GameObject* owner) noexcept;
GameObject* PopOwner(int depth) noexcept;
void ForgetOwner(const GameObject* dying) noexcept;
}  // namespace detail

// Runs one callback of game code on behalf of an object. An exception escaping it is logged
// once, as an error naming the object and the callback, and goes no further: it ends only that
// callback, and the caller goes on with the rest of its work. Answers false when it threw.
// The name is the object's own when `name` is empty.
template <class F>
bool Contain(std::string_view callback, GameObject* owner, std::string_view name, F&& f) noexcept;

// The object whose callback is running (the innermost), or null; null too once that object has
// been destroyed. Tween sequences remember it to name the object when one of their callbacks fails.
GameObject* CallbackOwner() noexcept;

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {

template <class F>
bool Contain(std::string_view callback, GameObject* owner, std::string_view name, F&& f) noexcept {
  const int depth = detail::PushOwner(owner);
  try {
    f();
  } catch (...) {
    // The object may have gone during the callback: its name is read only while it lives.
    GameObject* alive = detail::PopOwner(depth);
    const bool gone = owner && !alive;
    detail::LogFault(callback, !name.empty() ? name : alive ? std::string_view(alive->name()) : std::string_view(),
                     gone);
    return false;
  }
  detail::PopOwner(depth);
  return true;
}

}  // namespace engine
