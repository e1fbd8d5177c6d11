#include "tween/Tweener.h"

#include <cmath>

namespace tween {
namespace {
engine::Vector3 Round(engine::Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
}  // namespace

void Tweener::Setup(Kind kind, engine::Transform* target, engine::Vector3 endValue, float seconds, bool snapping) {
  kind_ = kind;
  target_ = target;
  endValue_ = endValue;
  // A negative or NaN duration would never end; such a tween ends in its first frame.
  duration_ = seconds > 0 ? seconds : 0;
  snapping_ = snapping;
}

void Tweener::Advance(double dt) {
  engine::Transform* t = target_.get();
  if (!t) {
    killed_ = true;
    return;
  }
  if (!started_) {
    started_ = true;
    // From whatever the transform has when the tween first runs.
    switch (kind_) {
      case Kind::LocalMove: startValue_ = t->localPosition(); break;
      case Kind::Scale: startValue_ = t->localScale(); break;
      case Kind::BlendableRotate: applied_ = {}; break;
    }
  }
  elapsed_ += dt;
  const bool end = elapsed_ >= duration_ - kTimeEpsilon;
  const float f = end ? 1.0f : EaseOutQuad(static_cast<float>(elapsed_ / duration_));

  switch (kind_) {
    case Kind::LocalMove:
    case Kind::Scale: {
      engine::Vector3 v = end ? endValue_ : engine::Vector3::LerpUnclamped(startValue_, endValue_, f);
      if (snapping_) v = Round(v);
      if (kind_ == Kind::LocalMove) {
        t->SetLocalPosition(v);
      } else {
        t->SetLocalScale(v);
      }
      break;
    }
    case Kind::BlendableRotate: {
      // Only this frame's share is multiplied on, so other rotations of the
      // same transform (tweens or direct sets) are kept and add up.
      const engine::Vector3 angle = end ? endValue_ : endValue_ * f;
      const engine::Vector3 delta = angle - applied_;
      applied_ = angle;
      t->SetLocalRotation((t->localRotation() * engine::Quaternion::Euler(delta)).normalized());
      break;
    }
  }
  if (end) complete_ = true;
}

void Tweener::Clear() {
  Tween::Clear();
  target_.reset();
  startValue_ = endValue_ = applied_ = {};
  duration_ = 0;
  snapping_ = false;
}

}  // namespace tween
