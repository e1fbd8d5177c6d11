/*
 * Resets the state all tweens share, auto-kill included, before reuse.
 */
#include "tween/Tween.h"

namespace tween {

void Tween::Clear() {
  elapsed_ = 0;
  started_ = false;
  complete_ = false;
  killed_ = false;
  autoKill_ = true;
}

}  // namespace tween
