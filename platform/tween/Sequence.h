#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "tween/Tween.h"

namespace tween {

// Waits and calls, run in the order appended. Made by DOTween::Sequence; it
// starts by itself. A callback runs once, on the main thread inside the frame
// loop's tween stage, in the first frame in which the sequence's time reaches
// its place. Build a sequence right after making it: once it has had its first
// frame, appends are refused with a warning.
class Sequence : public Tween {
 public:
  Sequence* AppendInterval(float seconds);
  Sequence* AppendCallback(std::function<void()> callback);
  Sequence* SetAutoKill(bool autoKill) {
    Tween::SetAutoKill(autoKill);
    return this;
  }
  // The sum of the intervals.
  float Duration() const override { return static_cast<float>(duration_); }

 protected:
  void Advance(double dt) override;
  void Clear() override;

 private:
  friend class TweenPool;
  Sequence() = default;
  bool CanAppend();

  struct Step {
    double at;                       // when it is reached: the end of a wait, the place of a call
    std::function<void()> callback;  // empty for a wait
  };
  std::vector<Step> steps_;
  // The object whose callback made the sequence: a failing callback's log line names it.
  engine::Ref<engine::GameObject> owner_;
  std::size_t next_ = 0;
  double duration_ = 0;
};

}  // namespace tween
