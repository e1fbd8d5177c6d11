#pragma once

namespace tween {

class TweenPool;

// Something that runs over frames once started: a tweener or a sequence.
//
// Tweens are pooled. The pointer that made one stays valid until the tween
// ends: it completes with auto-kill on, or its target goes away. After that the
// object is reused for a later tween, so keep no pointer past its end (the game
// keeps none). A tween with auto-kill off stays, complete and inert, until
// DOTween::Reset.
class Tween {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Off: the finished tween is kept instead of going back to the pool.
  Tween* SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return this;
  }
  bool autoKill() const { return autoKill_; }
  bool IsComplete() const { return complete_; }
  float Elapsed() const { return static_cast<float>(elapsed_); }
  virtual float Duration() const = 0;

 protected:
  // Frame times are summed in double and compared with this tolerance, so that
  // three frames of 0.1 s reach 0.3 s in the third frame, not the fourth.
  static constexpr double kTimeEpsilon = 1e-5;

  Tween() = default;
  // One frame of dt seconds. Sets complete_ at the end, or killed_ when the
  // tween cannot go on (its target was destroyed).
  virtual void Advance(double dt) = 0;
  // Back to the state of a fresh pooled object; releases what it holds.
  virtual void Clear();

  double elapsed_ = 0;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool autoKill_ = true;

 private:
  friend class TweenPool;
};

// The default curve: fast start, slowing down to the end.
inline float EaseOutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

}  // namespace tween
