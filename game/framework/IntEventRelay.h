#pragma once
#include <functional>

#include "engine/MonoBehaviour.h"

namespace game {

// Passes an int from an animation event to whoever listens.
class IntEventRelay : public engine::MonoBehaviour {
 public:
  std::function<void(int)> action;

  void Relay(int value);
  // Animation events name the "Relay" method.
  bool OnAnimationEvent(std::string_view function, int argument) override;
};

}  // namespace game
