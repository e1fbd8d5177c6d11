#pragma once
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "tween/Tween.h"

namespace tween {

// Tweens one property of a transform from the value it has at its first frame
// to a target value, with the out-quad curve. Made by the shortcuts
// (DOLocalMove, DOScale, DOBlendableRotateBy).
//
// The target is held by handle: a tween whose transform was destroyed ends
// quietly in its next frame without touching anything.
class Tweener : public Tween {
 public:
  enum class Kind { LocalMove, Scale, BlendableRotate };

  Tweener* SetAutoKill(bool autoKill) {
    Tween::SetAutoKill(autoKill);
    return this;
  }
  float Duration() const override { return duration_; }

 protected:
  void Advance(double dt) override;
  void Clear() override;

 private:
  friend class TweenPool;
  Tweener() = default;
  void Setup(Kind kind, engine::Transform* target, engine::Vector3 endValue, float seconds, bool snapping);

  Kind kind_ = Kind::LocalMove;
  engine::Ref<engine::Transform> target_;
  engine::Vector3 startValue_;
  // Move and scale: the target value. Rotation: the angles to turn by.
  engine::Vector3 endValue_;
  // Rotation: the part of the angles applied so far.
  engine::Vector3 applied_;
  float duration_ = 0;
  bool snapping_ = false;
};

}  // namespace tween
