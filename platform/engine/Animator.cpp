/*
 * Runs animators from one shared list: enabling adds an animator and starts its default state, and
 * AdvanceAll moves the listed ones forward. A step moves the clock, then writes the curve values
 * to the target objects, then fires the events the clock has passed. Event handlers may call Play
 * or switch animators on and off, so the list keeps its slots in place during a pass, and the
 * event pass checks after each handler whether to go on.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Fault.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"

namespace engine {
namespace {
std::vector<Ref<Animator>>& Live() {
  static std::vector<Ref<Animator>> list;
  return list;
}
// While the animators advance, one disabled meanwhile leaves an empty slot, cleared after.
bool advancing = false;
}  // namespace

void Animator::OnEnable() {
  Live().emplace_back(this);
  if (runtimeAnimatorController) Begin(runtimeAnimatorController->DefaultState());
}

// During a pass slots are emptied, not erased, so that the indexes AdvanceAll is using stay valid.
// A second run, as from OnDestroy, finds nothing more to remove.
void Animator::OnDisable() {
  Animator* self = this;
  if (advancing) {
    for (auto& a : Live()) {
      if (a.get() == self) a.reset();
    }
  } else {
    std::erase_if(Live(), [self](const Ref<Animator>& a) { return !a || a.get() == self; });
  }
  // The state name and time keep their last values; the null state is what makes isPlaying false.
  state_ = nullptr;
}

void Animator::OnDestroy() { OnDisable(); }

void Animator::Play(std::string_view stateName) {
  const AnimatorController::State* s = runtimeAnimatorController ? runtimeAnimatorController->FindState(stateName) : nullptr;
  if (!s) {
    Debug::LogWarning("Animator on '" + name() + "': no state named '" + std::string(stateName) + "'");
    return;
  }
  Begin(s);
}

// Resets the clock and looks up the targets but writes no values to them; the next Advance does
// that. A null state leaves the animator idle.
void Animator::Begin(const AnimatorController::State* state) {
  ++generation_;
  state_ = state;
  stateName_ = state ? state->name : std::string();
  time_ = 0;
  fresh_ = state != nullptr;
  targets_.clear();
  if (!state || !state->clip) return;
  for (const auto& b : state->clip->bindings) {
    Transform* t = transform()->Find(b.path);
    // A path that is not found still takes a slot, so targets_ stays in step with the bindings,
    // which Sample reads by the same index.
    targets_.emplace_back(t ? t->gameObject() : nullptr);
  }
}

bool Animator::isPlaying() const {
  if (!state_ || !state_->clip) return false;
  // A clip that does not loop counts as finished once Advance has clamped the time to its length.
  return state_->clip->loop || time_ < state_->clip->length;
}

void Animator::AdvanceAll(float deltaTime) {
  // In place: animators enabled by an event start next frame, disabled ones are skipped.
  auto& list = Live();
  // If a handler calls AdvanceAll again, the inner call must not erase slots, or the outer loop
  // would skip entries.
  const bool outer = !advancing;
  advancing = true;
  const std::size_t n = list.size();
  // Goes by index, because an event handler can append to the list and invalidate iterators.
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = list[i].get();
    if (a && a->isActiveAndEnabled()) a->Advance(deltaTime);
  }
  if (outer) {
    advancing = false;
    std::erase_if(list, [](const Ref<Animator>& a) { return !a; });
  }
}

void Animator::Advance(float deltaTime) {
  if (!state_ || !state_->clip) return;
  const AnimationClip& clip = *state_->clip;
  const bool start = fresh_;
  // Cleared before the events fire, because a handler that calls Play sets it again for the new
  // state.
  fresh_ = false;
  const float from = time_;
  const float to = time_ + deltaTime * state_->speed;
  // A looping clock is not wrapped here: Sample wraps it for the curves, and FireEvents needs the
  // running time to tell the cycles apart.
  time_ = clip.loop ? to : std::min(to, clip.length);
  Sample(time_);
  FireEvents(from, to, start);
}

void Animator::Sample(float time) {
  const AnimationClip& clip = *state_->clip;
  float t = time;
  // With length 2, time 5 reads the curves at 1.
  if (clip.loop && clip.length > 0) t = std::fmod(time, clip.length);
  for (std::size_t i = 0; i < clip.bindings.size() && i < targets_.size(); ++i) {
    GameObject* go = targets_[i].get();
    if (!go) continue;
    const auto& b = clip.bindings[i];
    const float v = b.curve.Evaluate(t);
    if (b.property == "active") {
      go->SetActive(v > 0.5f);
      continue;
    }
    // The first component that accepts the property ends the search, so component order decides
    // between two that know it.
    for (const auto& c : go->components()) {
      if (c->SetAnimatedValue(b.property, v)) break;
    }
  }
}

bool Animator::FireEvents(float from, float to, bool includeStart) {
  const AnimationClip& clip = *state_->clip;
  if (clip.events.empty()) return true;
  const int gen = generation_;
  Ref<Animator> self(this);
  // Event times within each pass over the clip.
  const float len = clip.length;
  auto fire = [&](const AnimationClip::Event& ev) {
    bool handled = false;
    for (std::size_t i = 0; i < gameObject()->components().size(); ++i) {
      Component* c = gameObject()->components()[i].get();
      bool took = false;
      // A receiver that throws is logged; the other receivers still hear the event.
      if (!Contain("Animation event", gameObject(), {},
                   [&] { took = c->OnAnimationEvent(ev.functionName, ev.intParameter); })) {
        took = true;  // it had a receiver: the fault is its one log line
      }
      handled = took || handled;
      // The handle is tested first, because a handler may have destroyed this animator and its
      // members must not be read then. A changed generation means Begin has run, so the remaining
      // events belong to the old state.
      if (!self || generation_ != gen || !isActiveAndEnabled()) return false;
    }
    if (!handled) Debug::LogWarning("animation event '" + ev.functionName + "' on '" + name() + "' has no receiver");
    return true;
  };
  if (!clip.loop || len <= 0) {
    for (const auto& ev : clip.events) {
      // The range leaves out its lower end, so an event at time 0 needs includeStart to fire on
      // the first step.
      const bool due = (ev.time > from && ev.time <= to) || (includeStart && ev.time <= 0);
      if (due && !fire(ev)) return false;
    }
    return true;
  }
  // Looping: walk each cycle the step crosses.
  const double cycleFrom = std::floor(from / len);
  const double cycleTo = std::floor(to / len);
  for (double cycle = cycleFrom; cycle <= cycleTo; ++cycle) {
    for (const auto& ev : clip.events) {
      const double t = cycle * len + ev.time;
      const bool due = (t > from && t <= to) || (includeStart && cycle == 0 && ev.time <= 0);
      if (due && !fire(ev)) return false;
    }
  }
  return true;
}

// Sets the controller without starting a state; OnEnable or Play does that. A bad inline
// controller leaves the previous one in place, while a location that yields none clears it with a
// warning.
void Animator::Configure(SettingsReader& settings) {
  Behaviour::Configure(settings);
  if (!settings.Has("controller")) return;
  const auto* raw = settings.Raw("controller");
  if (raw->is_object()) {
    try {
      runtimeAnimatorController = AnimatorController::FromJson(*raw, name() + " controller");
    } catch (const std::exception& e) {
      settings.Fail("controller", e.what());
    }
  } else if (raw->is_string()) {
    AssetResolver* r = AssetResolver::Installed();
    auto obj = r ? r->Resolve(raw->get<std::string>(), typeid(AnimatorController)) : nullptr;
    runtimeAnimatorController = std::dynamic_pointer_cast<AnimatorController>(obj);
    if (!runtimeAnimatorController) {
      Debug::LogWarning("Animator on '" + name() + "': no controller at '" + raw->get<std::string>() + "'");
    }
  } else {
    settings.Fail("controller", "expected a location or a controller object");
  }
}

}  // namespace engine
