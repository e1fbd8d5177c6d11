#include "tween/Sequence.h"

#include <exception>
#include <string>

#include "engine/Debug.h"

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
    try {
      step.callback();
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("A tween callback failed: ") + e.what());
    } catch (...) {
      engine::Debug::LogError("A tween callback failed with an unknown exception.");
    }
  }
  if (next_ == steps_.size()) complete_ = true;
}

void Sequence::Clear() {
  Tween::Clear();
  steps_.clear();
  next_ = 0;
  duration_ = 0;
}

}  // namespace tween
