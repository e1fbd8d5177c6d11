#pragma once
#include <exception>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Debug.h"

namespace game {

// Calls a widget's callback if one is set. A throw is logged with the object's
// name and stops there, so the widget still finishes the step it was in.
template <class... Args>
void InvokeWidgetCallback(const std::function<void(Args...)>& callback, const engine::Component& owner,
                          const char* callbackName, Args... args) {
  if (!callback) return;
  try {
    callback(args...);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string(callbackName) + " of '" + owner.name() + "' failed: " + e.what());
  } catch (...) {
    engine::Debug::LogError(std::string(callbackName) + " of '" + owner.name() + "' failed");
  }
}

}  // namespace game
