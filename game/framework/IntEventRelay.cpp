/*
 * Hands the argument of an event named "Relay" to the action, if one is set, and refuses other
 * names.
 */
#include "game/framework/IntEventRelay.h"

namespace game {

void IntEventRelay::Relay(int value) {
  if (action) action(value);
}

bool IntEventRelay::OnAnimationEvent(std::string_view function, int argument) {
  if (function != "Relay") return false;
  Relay(argument);
  return true;
}

}  // namespace game
