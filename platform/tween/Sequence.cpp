/*
 * Builds a timeline of steps, each stamped with the sum of the waits before it, and plays it by
 * moving one index forward as frame time adds up. The first Advance closes the list to appends, so
 * it cannot grow while one of its callbacks runs.
 */
#include "tween/Sequence.h"

#include "engine/Debug.h"
#include "engine/Fault.h"

namespace tween {

bool Sequence::CanAppend() {
  if (!started_) return true;
  engine::Debug::LogWarning("A tween sequence cannot be changed once it has started; the append is ignored.");
  return false;
}

Sequence* Sequence::AppendInterval(float seconds) {
  if (!CanAppend()) return this;
  // A negative or NaN wait counts as none.
  duration_ += seconds > 0 ? seconds : 0;
  // The empty step makes a trailing wait count; without it the sequence would complete at its last
  // callback.
  steps_.push_back({duration_, {}});
  return this;
}

Sequence* Sequence::AppendCallback(std::function<void()> callback) {
  if (!CanAppend()) return this;
  steps_.push_back({duration_, std::move(callback)});
  return this;
}

void Sequence::Advance(double dt) {
  started_ = true;
  elapsed_ += dt;
  while (next_ < steps_.size() && elapsed_ >= steps_[next_].at - kTimeEpsilon) {
    const Step& step = steps_[next_++];
    if (!step.callback) continue;
    // One failing callback must not stop this sequence or the other tweens.
    engine::Contain("Tween callback", owner_.get(), {}, step.callback);
  }
  if (next_ == steps_.size()) complete_ = true;
}

void Sequence::Clear() {
  Tween::Clear();
  owner_.reset();
  steps_.clear();
  next_ = 0;
  duration_ = 0;
}

}  // namespace tween
