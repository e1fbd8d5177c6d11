#include "engine/PlayerLoop.h"

#include <algorithm>
#include <vector>

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace engine {
namespace {
struct Hook {
  int id;
  FrameStage stage;
  std::function<void()> fn;
};
struct LoopState {
  std::vector<Hook> hooks;
  int nextId = 1;
};
LoopState& S() {
  static LoopState s;
  return s;
}

void RunHooks(FrameStage stage) {
  // Copy: a hook may add or remove hooks.
  std::vector<std::function<void()>> fns;
  for (const auto& h : S().hooks) {
    if (h.stage == stage) fns.push_back(h.fn);
  }
  for (auto& fn : fns) fn();
}
}  // namespace

void PlayerLoop::Step(float deltaTime) {
  Time::BeginFrame(deltaTime);
  RunHooks(FrameStage::Input);  // the window pumps its events into Input here
  Input::BeginFrame();
  RunHooks(FrameStage::Events);
  Scene::RunStarts();
  Scene::RunUpdates();
  RunHooks(FrameStage::Update);
  Scene::RunCoroutines();
  RunHooks(FrameStage::Coroutines);
  RunHooks(FrameStage::Tweens);
  Scene::RunLateUpdates();
  RunHooks(FrameStage::LateUpdate);
  Animator::AdvanceAll(deltaTime);
  RunHooks(FrameStage::Animation);
  Scene::RunPendingDestroys();
  RunHooks(FrameStage::Destroy);
  RunHooks(FrameStage::Render);
}

void PlayerLoop::Run(int frames, float deltaTime) {
  for (int i = 0; i < frames; ++i) Step(deltaTime);
}

int PlayerLoop::AddHook(FrameStage stage, std::function<void()> hook) {
  const int id = S().nextId++;
  S().hooks.push_back({id, stage, std::move(hook)});
  return id;
}

void PlayerLoop::RemoveHook(int id) {
  std::erase_if(S().hooks, [id](const Hook& h) { return h.id == id; });
}

void PlayerLoop::ReportApplicationPause(bool paused) { Scene::BroadcastApplicationPause(paused); }

void ResetEngine() {
  Scene::Clear();
  Time::Reset();
  Screen::Reset();
  Application::Reset();
  Input::Reset();
  Random::InitState(12345);
}

}  // namespace engine
