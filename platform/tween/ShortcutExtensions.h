#pragma once
#include "engine/Math.h"
#include "engine/Transform.h"
#include "tween/Tweener.h"

namespace tween {

// Tweens of a transform, running at once with the out-quad curve. Each starts
// from the value the transform has at the tween's first frame and ends on the
// exact target. A null or destroyed transform makes a tween that ends quietly.
// The pointer answered is valid until the tween ends (see Tween).

// The local position to target; snapping rounds every value to whole units.
Tweener* DOLocalMove(engine::Transform* target, engine::Vector3 endValue, float seconds, bool snapping = false);
// The local scale to target.
Tweener* DOScale(engine::Transform* target, engine::Vector3 endValue, float seconds);
// Turns the local rotation by degrees (Euler angles, each taken as a plain
// angle, so 360 is a full turn) relative to where it is. Each frame's share is
// multiplied onto the rotation, so several such tweens, and direct sets of the
// rotation meanwhile, add up.
Tweener* DOBlendableRotateBy(engine::Transform* target, engine::Vector3 degrees, float seconds);

}  // namespace tween
