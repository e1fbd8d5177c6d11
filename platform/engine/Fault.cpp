#include "engine/Fault.h"

#include <array>
#include <exception>
#include <string>

#include "engine/Debug.h"

namespace engine {
namespace {
// Callbacks nest (an Update opens a screen whose hook adds a component whose Awake runs);
// deeper levels than this are run and guarded all the same, only not remembered.
constexpr int kMaxDepth = 64;
struct Owners {
  std::array<GameObject*, kMaxDepth> stack{};
  int depth = 0;
};
Owners& O() {
  static Owners owners;
  return owners;
}
}  // namespace

namespace detail {

int PushOwner(GameObject* owner) noexcept {
  Owners& o = O();
  if (o.depth < kMaxDepth) o.stack[static_cast<std::size_t>(o.depth)] = owner;
  return o.depth++;
}

GameObject* PopOwner(int depth) noexcept {
  Owners& o = O();
  o.depth = depth;
  return depth < kMaxDepth ? o.stack[static_cast<std::size_t>(depth)] : nullptr;
}

void ForgetOwner(const GameObject* dying) noexcept {
  Owners& o = O();
  const int n = o.depth < kMaxDepth ? o.depth : kMaxDepth;
  for (int i = 0; i < n; ++i) {
    if (o.stack[static_cast<std::size_t>(i)] == dying) o.stack[static_cast<std::size_t>(i)] = nullptr;
  }
}

void LogFault(std::string_view callback, std::string_view name, bool ownerGone) noexcept {
  try {
    std::string what;
    try {
      throw;
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
      what = "an exception that is not a std::exception";
    }
    std::string message(callback);
    if (!name.empty()) {
      message += " of '";
      message += name;
      message += "'";
    } else if (ownerGone) {
      message += " of an object destroyed meanwhile";
    }
    message += " failed: ";
    message += what;
    Debug::LogError(message);
  } catch (...) {
    // Out of memory while logging: the fault stays contained, unreported.
  }
}

}  // namespace detail

GameObject* CallbackOwner() noexcept {
  const Owners& o = O();
  if (o.depth == 0 || o.depth > kMaxDepth) return nullptr;
  return o.stack[static_cast<std::size_t>(o.depth - 1)];
}

}  // namespace engine
