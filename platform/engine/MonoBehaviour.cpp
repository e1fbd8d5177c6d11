/*
 * Drives a script component's callbacks and coroutines. SyncActivation brings Awake, OnEnable and
 * OnDisable in line with the object's active state and the enabled flag, and RunDestroy closes the
 * sequence. Callbacks run through Contain and may re-enter these methods or destroy the component,
 * so the state flags change before the call. Coroutines share one list in which id 0 marks an
 * ended entry, and stepping_ holds back removal while a routine runs.
 */
#include "engine/MonoBehaviour.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Fault.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {
namespace {
// Calls step once a frame until it answers false.
class StepRoutine final : public IEnumerator {
 public:
  explicit StepRoutine(std::function<bool()> step) : step_(std::move(step)) {}
  bool MoveNext() override { return step_(); }
  YieldInstruction* Current() const override { return nullptr; }

 private:
  std::function<bool()> step_;
};
}  // namespace

// The deadline is fixed at construction, not when the wait is first checked: made at time 10 with
// 2.5 seconds, it ends once time reaches 12.5.
WaitForSeconds::WaitForSeconds(float seconds) : until_(Time::time() + seconds) {}
bool WaitForSeconds::keepWaiting() const { return Time::time() < until_; }

MonoBehaviour::MonoBehaviour() { script_ = this; }
MonoBehaviour::~MonoBehaviour() { script_ = nullptr; }

void MonoBehaviour::EnabledStateChanged() { SyncActivation(); }

void MonoBehaviour::SyncActivation() {
  GameObject* go = gameObject();
  if (destroyCalled_ || !go || go->isLoading()) return;
  const bool active = go->activeInHierarchy();
  Ref<MonoBehaviour> self(this);
  if (active && !awakeCalled_) {
    // Set first, so a nested SyncActivation triggered by Awake does not run it twice. Only the
    // object has to be active: a disabled component still gets Awake.
    awakeCalled_ = true;
    Contain("Awake", go, {}, [this] { Awake(); });
    if (!self || destroyCalled_) return;
  }
  // Read afresh, because Awake may have deactivated the object or disabled this component.
  const bool shouldRun = gameObject()->activeInHierarchy() && enabled();
  if (shouldRun && !enableCalled_) {
    enableCalled_ = true;
    Contain("OnEnable", go, {}, [this] { OnEnable(); });
  } else if (!shouldRun && enableCalled_) {
    enableCalled_ = false;
    Contain("OnDisable", go, {}, [this] { OnDisable(); });
    if (!self) return;
  }
  // Coroutines stop with the object's deactivation, not with disabling the component.
  if (!gameObject()->activeInHierarchy()) StopAllCoroutines();
}

void MonoBehaviour::RunStart() {
  startCalled_ = true;
  Contain("Start", gameObject(), {}, [this] { Start(); });
}

void MonoBehaviour::RunUpdate() {
  Contain("Update", gameObject(), {}, [this] { Update(); });
}

void MonoBehaviour::RunLateUpdate() {
  Contain("LateUpdate", gameObject(), {}, [this] { LateUpdate(); });
}

void MonoBehaviour::RunApplicationPause(bool paused) {
  Contain("OnApplicationPause", gameObject(), {}, [this, paused] { OnApplicationPause(paused); });
}

void MonoBehaviour::RunDestroy() {
  if (destroyCalled_) return;
  Ref<MonoBehaviour> self(this);
  if (enableCalled_) {
    enableCalled_ = false;
    Contain("OnDisable", gameObject(), {}, [this] { OnDisable(); });
    if (!self) return;
  }
  // From here a nested RunDestroy returns at once and StartCoroutine refuses new routines.
  // OnDestroy is run only for a component that had its Awake.
  destroyCalled_ = true;
  if (awakeCalled_) Contain("OnDestroy", gameObject(), {}, [this] { OnDestroy(); });
  if (self) StopAllCoroutines();
}

Coroutine MonoBehaviour::StartCoroutine(std::unique_ptr<IEnumerator> routine) {
  if (!routine) return {};
  if (!gameObject() || !gameObject()->activeInHierarchy() || destroyCalled_) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive");
    return {};
  }
  const int id = nextCoroutineId_++;
  // Stays valid if the list grows during the step, since reallocation moves the owning pointers
  // and not the routine.
  IEnumerator* raw = routine.get();
  coroutines_.push_back({id, std::move(routine)});
  Ref<MonoBehaviour> self(this);
  ++stepping_;
  // A routine that throws is logged and ends; the rest of the frame goes on.
  bool more = false;
  // The first step runs at once, inside StartCoroutine, rather than on the next frame.
  Contain("Coroutine", gameObject(), {}, [&] { more = raw->MoveNext(); });
  if (!self) return {id};
  --stepping_;
  if (!more) StopCoroutine({id});
  // Sweeps entries that the step itself stopped. A nested start, with stepping_ still above 0,
  // leaves this to the outer call.
  if (stepping_ == 0) std::erase_if(coroutines_, [](const Running& r) { return r.id == 0; });
  return {id};
}

Coroutine MonoBehaviour::StartCoroutine(std::function<bool()> step) {
  return StartCoroutine(std::make_unique<StepRoutine>(std::move(step)));
}

void MonoBehaviour::StopCoroutine(Coroutine coroutine) {
  for (auto& r : coroutines_) {
    if (r.id == coroutine.id) r.id = 0;  // removed at the next safe point
  }
  if (!stepping_) {
    std::erase_if(coroutines_, [](const Running& r) { return r.id == 0; });
  }
}

void MonoBehaviour::StopAllCoroutines() {
  for (auto& r : coroutines_) r.id = 0;
  if (!stepping_) coroutines_.clear();
}

bool MonoBehaviour::IsCoroutineRunning(Coroutine coroutine) const {
  // Ended entries awaiting removal have id 0, so a handle with id 0 must not match them.
  return coroutine.id != 0 &&
         std::any_of(coroutines_.begin(), coroutines_.end(), [&](const Running& r) { return r.id == coroutine.id; });
}

void MonoBehaviour::StepCoroutines() {
  if (coroutines_.empty()) return;
  Ref<MonoBehaviour> self(this);
  ++stepping_;
  // Routines started during this pass wait for the next frame.
  const std::size_t n = coroutines_.size();
  // Indexed, because a routine may start another one and reallocate the list, which would
  // invalidate iterators.
  for (std::size_t i = 0; i < n && i < coroutines_.size(); ++i) {
    if (coroutines_[i].id == 0) continue;
    IEnumerator* routine = coroutines_[i].routine.get();
    bool waiting = false;
    bool more = false;
    const bool ran = Contain("Coroutine", gameObject(), {}, [&] {
      YieldInstruction* wait = routine->Current();
      waiting = wait && wait->keepWaiting();
      if (!waiting) more = routine->MoveNext();
    });
    // The routine destroyed this component, so its list and stepping_ can no longer be touched.
    if (!self) return;
    if (ran && waiting) continue;
    // more is still false when the routine finished or was cut short, so both cases end it here.
    if (!more && i < coroutines_.size()) coroutines_[i].id = 0;
  }
  --stepping_;
  std::erase_if(coroutines_, [](const Running& r) { return r.id == 0; });
}

}  // namespace engine
