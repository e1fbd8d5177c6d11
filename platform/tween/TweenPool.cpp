/*
 * Owns every tween and drives them all from one frame hook. A new tween is taken from a free list,
 * or allocated, and joins the running list; Update advances that list, then sorts the ended tweens
 * into recycled and kept. Nothing is recycled during the advancing pass, so no object changes its
 * role while a callback runs.
 */
#include "tween/TweenPool.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/Fault.h"
#include "engine/PlayerLoop.h"
#include "engine/Time.h"

namespace tween {

TweenPool& TweenPool::Get() {
  static TweenPool pool;
  return pool;
}

TweenPool::TweenPool() {
  SetCapacity(kDefaultTweeners, kDefaultSequences);
  // Registered once for the process; the engine keeps hooks across its resets.
  engine::PlayerLoop::AddHook(engine::FrameStage::Tweens, [] { Get().Update(engine::Time::deltaTime()); }, "tweens");
}

template <class T>
T* TweenPool::Take(Pool<T>& pool) {
  if (pool.live >= pool.capacity) {
    // Doubling takes 200 to 400; the live + 1 covers a capacity of 0, and one set below the number
    // already live.
    const int grown = std::max(pool.live + 1, pool.capacity * 2);
    if (!pool.warned) {
      pool.warned = true;
      engine::Debug::LogWarning("More tween " + std::string(pool.name) + " are running than the capacity of " +
                                std::to_string(pool.capacity) + "; the pool grows to " + std::to_string(grown) +
                                ". Set a larger capacity at start-up.");
    }
    pool.capacity = grown;
  }
  T* tween;
  if (pool.free.empty()) {
    // The constructor is private and open to this class as a friend, which std::make_unique is
    // not.
    pool.storage.push_back(std::unique_ptr<T>(new T()));
    tween = pool.storage.back().get();
  } else {
    tween = pool.free.back();
    pool.free.pop_back();
  }
  ++pool.live;
  return tween;
}

template <class T>
void TweenPool::Give(Pool<T>& pool, T* tween) {
  tween->Clear();
  pool.free.push_back(tween);
  --pool.live;
}

void TweenPool::Recycle(Tween* tween) {
  if (auto* t = dynamic_cast<Tweener*>(tween)) {
    Give(tweeners_, t);
  } else {
    Give(sequences_, static_cast<Sequence*>(tween));
  }
}

Tweener* TweenPool::NewTweener(Tweener::Kind kind, engine::Transform* target, engine::Vector3 endValue, float seconds,
                               bool snapping) {
  Tweener* t = Take(tweeners_);
  t->Setup(kind, target, endValue, seconds, snapping);
  running_.push_back(t);
  return t;
}

Sequence* TweenPool::NewSequence() {
  Sequence* s = Take(sequences_);
  // Taken now because the object whose callback is running is known only while the sequence is
  // being made.
  s->owner_ = engine::CallbackOwner();
  running_.push_back(s);
  return s;
}

void TweenPool::SetCapacity(int tweeners, int sequences) {
  tweeners_.capacity = std::max(tweeners, 0);
  sequences_.capacity = std::max(sequences, 0);
  running_.reserve(static_cast<std::size_t>(tweeners_.capacity + sequences_.capacity));
  tweeners_.storage.reserve(static_cast<std::size_t>(tweeners_.capacity));
  sequences_.storage.reserve(static_cast<std::size_t>(sequences_.capacity));
}

void TweenPool::Update(float deltaTime) {
  if (updating_) return;  // called again from a callback: the frame is already under way
  updating_ = true;
  // Tweens made during this pass (by a callback) get their first frame in the next one.
  const std::size_t count = running_.size();
  // By index, because a callback that makes a tween appends to this list and may reallocate it.
  for (std::size_t i = 0; i < count; ++i) running_[i]->Advance(deltaTime);
  updating_ = false;

  std::size_t stillRunning = 0;
  for (std::size_t i = 0; i < running_.size(); ++i) {
    Tween* t = running_[i];
    if (t->killed_ || (t->complete_ && t->autoKill_)) {
      Recycle(t);
    } else if (t->complete_) {
      kept_.push_back(t);
    } else {
      // Survivors slide down over the gaps and keep their order: of three tweens with the second
      // ended, the third moves to slot 1 and the list shrinks to 2.
      running_[stillRunning++] = t;
    }
  }
  running_.resize(stillRunning);
}

void TweenPool::Reset() {
  if (updating_) {
    // The pass holds pointers to the tweens; freeing them under it would crash.
    engine::Debug::LogError("Tweens cannot be reset from a tween callback; the reset is ignored.");
    return;
  }
  running_.clear();
  kept_.clear();
  // Assigning a fresh pool destroys its tweens, which ends every pointer handed out, and lets the
  // growth warning appear again.
  tweeners_ = Pool<Tweener>{"tweeners"};
  sequences_ = Pool<Sequence>{"sequences"};
  SetCapacity(kDefaultTweeners, kDefaultSequences);
}

}  // namespace tween
