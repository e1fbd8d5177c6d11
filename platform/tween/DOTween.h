#pragma once
#include "tween/Sequence.h"

namespace tween {

// The tween engine's entry points. Tweens advance once a frame, in the frame
// loop's tween stage, by the frame time; nothing else needs calling. A tween
// made before that stage has its first frame in it; one made during or after
// it (in a callback, a late update) starts in the next frame.
class DOTween {
 public:
  // Sizes the pools. Going past a size still works: the pool grows and logs
  // one warning.
  static void SetTweensCapacity(int tweeners, int sequences);
  // A new empty sequence, already running; append to it at once. The pointer
  // is valid until the sequence ends (see Tween).
  static tween::Sequence* Sequence();

  // Advances every running tween by deltaTime. The frame loop calls it; only
  // benchmarks and tools without a frame loop call it themselves.
  static void Update(float deltaTime);
  // Drops every tween without finishing it and restores the default
  // capacities (tests). Not from a tween callback. engine::ResetEngine does
  // not do this.
  static void Reset();

  // Tweens handed out and not yet recycled (finished ones kept by auto-kill
  // off included), and those still running.
  static int TotalActiveTweens();
  static int TotalPlayingTweens();
};

}  // namespace tween
