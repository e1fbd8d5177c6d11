#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "tween/Sequence.h"
#include "tween/Tweener.h"

namespace tween {

// The running tweens and the pools they come from; behind DOTween and the
// shortcuts. The first use hooks Update into the frame loop's tween stage.
class TweenPool {
 public:
  static constexpr int kDefaultTweeners = 200;
  static constexpr int kDefaultSequences = 50;

  static TweenPool& Get();

  // A pooled tweener or sequence, already running: its first frame is the
  // next tween stage (this frame's, unless that stage is under way).
  Tweener* NewTweener(Tweener::Kind kind, engine::Transform* target, engine::Vector3 endValue, float seconds,
                      bool snapping);
  Sequence* NewSequence();

  void SetCapacity(int tweeners, int sequences);
  void Update(float deltaTime);
  void Reset();

  int activeCount() const { return tweeners_.live + sequences_.live; }
  int playingCount() const { return static_cast<int>(running_.size()); }

 private:
  template <class T>
  struct Pool {
    std::string_view name;
    int capacity = 0;
    int live = 0;  // handed out and not yet recycled
    bool warned = false;
    std::vector<std::unique_ptr<T>> storage;
    std::vector<T*> free;
  };

  TweenPool();
  template <class T>
  T* Take(Pool<T>& pool);
  template <class T>
  void Give(Pool<T>& pool, T* tween);
  void Recycle(Tween* tween);

  Pool<Tweener> tweeners_{"tweeners"};
  Pool<Sequence> sequences_{"sequences"};
  std::vector<Tween*> running_;
  // Finished with auto-kill off: kept until Reset.
  std::vector<Tween*> kept_;
  bool updating_ = false;
};

}  // namespace tween
