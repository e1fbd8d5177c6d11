/*
 * Forwards the static entry points to the one TweenPool, which holds all the state, so whichever
 * use of the pool comes first creates it and its frame hook.
 */
#include "tween/DOTween.h"

#include "tween/TweenPool.h"

namespace tween {

void DOTween::SetTweensCapacity(int tweeners, int sequences) { TweenPool::Get().SetCapacity(tweeners, sequences); }
tween::Sequence* DOTween::Sequence() { return TweenPool::Get().NewSequence(); }
void DOTween::Update(float deltaTime) { TweenPool::Get().Update(deltaTime); }
void DOTween::Reset() { TweenPool::Get().Reset(); }
int DOTween::TotalActiveTweens() { return TweenPool::Get().activeCount(); }
int DOTween::TotalPlayingTweens() { return TweenPool::Get().playingCount(); }

}  // namespace tween
