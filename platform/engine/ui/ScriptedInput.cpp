/*
 * Plays back input actions stored by frame number. The scheduling methods all end in Add, which
 * files an action in script_ under its frame; the hook set up by the constructor calls Feed at the
 * input stage, which queues what is due and drops it from the script.
 */
#include "engine/ui/ScriptedInput.h"

#include "engine/PlayerLoop.h"
#include "engine/Time.h"

namespace engine {

ScriptedInput::ScriptedInput() : hook_(PlayerLoop::AddHook(FrameStage::Input, [this] { Feed(); }, "scripted input")) {}

// The hook holds a pointer to this object, so it must not outlive it.
ScriptedInput::~ScriptedInput() { PlayerLoop::RemoveHook(hook_); }

int ScriptedInput::NextFrame() { return Time::frameCount() + 1; }

ScriptedInput& ScriptedInput::Add(int frame, Action action) {
  // Actions of one frame keep the order they were added in, which is what puts the move before the
  // press in ClickAt and DragAt.
  script_[frame].push_back(action);
  return *this;
}

ScriptedInput& ScriptedInput::MoveAt(int frame, Vector2 p) { return Add(frame, {Action::Move, p}); }
ScriptedInput& ScriptedInput::PressAt(int frame, int button) { return Add(frame, {Action::Button, {}, button, true}); }
ScriptedInput& ScriptedInput::ReleaseAt(int frame, int button) {
  return Add(frame, {Action::Button, {}, button, false});
}
ScriptedInput& ScriptedInput::KeyDownAt(int frame, KeyCode key) {
  return Add(frame, {Action::Key, {}, static_cast<int>(key), true});
}
ScriptedInput& ScriptedInput::KeyUpAt(int frame, KeyCode key) {
  return Add(frame, {Action::Key, {}, static_cast<int>(key), false});
}
ScriptedInput& ScriptedInput::KeyTapAt(int frame, KeyCode key) { return KeyDownAt(frame, key).KeyUpAt(frame + 1, key); }
ScriptedInput& ScriptedInput::WheelAt(int frame, Vector2 delta) { return Add(frame, {Action::Wheel, delta}); }

ScriptedInput& ScriptedInput::ClickAt(int frame, Vector2 p, int button) {
  return MoveAt(frame, p).PressAt(frame, button).ReleaseAt(frame + 1, button);
}

// From x 0 to 100 in 4 steps at frame 10: press at 10, moves to 25, 50, 75 and 100 at frames 11 to
// 14, release at 15. Fewer than one step counts as one.
int ScriptedInput::DragAt(int frame, Vector2 from, Vector2 to, int steps, int button) {
  MoveAt(frame, from).PressAt(frame, button);
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    MoveAt(frame + i, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  const int release = frame + steps + 1;
  ReleaseAt(release, button);
  return release;
}

void ScriptedInput::Step(int frames, float deltaTime) { PlayerLoop::Run(frames, deltaTime); }

void ScriptedInput::Feed() {
  const int now = Time::frameCount();
  // Anything scheduled for a frame that has passed goes in now, in order.
  while (!script_.empty() && script_.begin()->first <= now) {
    for (const Action& a : script_.begin()->second) {
      switch (a.kind) {
        case Action::Move: Input::QueueMouseMove(a.value.x, a.value.y); break;
        case Action::Button: Input::QueueMouseButton(a.code, a.down); break;
        case Action::Key: Input::QueueKey(static_cast<KeyCode>(a.code), a.down); break;
        case Action::Wheel: Input::QueueScroll(a.value.x, a.value.y); break;
      }
    }
    // Erased only after its actions are queued, since the loop reads them in place; this also
    // makes pending turn false once the last frame is fed.
    script_.erase(script_.begin());
  }
}

}  // namespace engine
