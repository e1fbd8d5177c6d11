/*
 * Starts transform tweens by handing the pool a kind, a target and an end value. The tweener that
 * comes back is already in the pool's running list, so the caller has nothing to start.
 */
#include "tween/ShortcutExtensions.h"

#include "tween/TweenPool.h"

namespace tween {

Tweener* DOLocalMove(engine::Transform* target, engine::Vector3 endValue, float seconds, bool snapping) {
  return TweenPool::Get().NewTweener(Tweener::Kind::LocalMove, target, endValue, seconds, snapping);
}

Tweener* DOScale(engine::Transform* target, engine::Vector3 endValue, float seconds) {
  return TweenPool::Get().NewTweener(Tweener::Kind::Scale, target, endValue, seconds, false);
}

Tweener* DOBlendableRotateBy(engine::Transform* target, engine::Vector3 degrees, float seconds) {
  return TweenPool::Get().NewTweener(Tweener::Kind::BlendableRotate, target, degrees, seconds, false);
}

}  // namespace tween
