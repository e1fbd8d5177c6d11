#include "engine/PlayerLoop.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Fault.h"
#include "engine/FrameRenderer.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
struct Hook {
  int id;
  std::function<void()> fn;
  const char* name;
};
struct LoopState {
  // Hooks are held by pointer: one that adds a hook must not see itself moved while it runs.
  std::array<std::vector<std::unique_ptr<Hook>>, static_cast<std::size_t>(FrameStage::Count)> hooks;
  int nextId = 1;
  int running = 0;        // stages under way (a hook may step a frame of its own)
  bool removed = false;   // some hook was removed while a stage ran
};
LoopState& S() {
  static LoopState s;
  return s;
}

std::vector<std::unique_ptr<Hook>>& HooksOf(FrameStage stage) { return S().hooks[static_cast<std::size_t>(stage)]; }

void RunHooks(FrameStage stage) {
  auto& hooks = HooksOf(stage);
  if (hooks.empty()) return;
  ++S().running;
  // In place, by index: hooks added meanwhile wait for the next frame, removed ones are skipped.
  const std::size_t n = hooks.size();
  for (std::size_t i = 0; i < n; ++i) {
    Hook* h = hooks[i].get();
    if (h->id != 0) Contain("Frame hook", nullptr, h->name, h->fn);
  }
  if (--S().running == 0 && S().removed) {
    S().removed = false;
    for (auto& list : S().hooks) std::erase_if(list, [](const std::unique_ptr<Hook>& x) { return x->id == 0; });
  }
}

// The built-in work of a stage; anything that escapes the finer guards inside ends the stage.
template <class F>
void Stage(const char* name, F&& f) {
  Contain(name, nullptr, "the frame loop", f);
}
}  // namespace

void PlayerLoop::Step(float deltaTime) {
  Time::BeginFrame(deltaTime);
  RunHooks(FrameStage::Input);  // the window pumps its events into Input here
  Input::BeginFrame();
  Stage("UI events", [] {
    if (EventSystem* es = EventSystem::current()) es->Process();
  });
  RunHooks(FrameStage::Events);
  Stage("Start", [] { Scene::RunStarts(); });
  Stage("Update", [] { Scene::RunUpdates(); });
  RunHooks(FrameStage::Update);
  Stage("Coroutines", [] { Scene::RunCoroutines(); });
  RunHooks(FrameStage::Coroutines);
  RunHooks(FrameStage::Tweens);
  Stage("LateUpdate", [] { Scene::RunLateUpdates(); });
  RunHooks(FrameStage::LateUpdate);
  Stage("Animation", [deltaTime] { Animator::AdvanceAll(deltaTime); });
  RunHooks(FrameStage::Animation);
  Stage("Destroy", [] { Scene::RunPendingDestroys(); });
  RunHooks(FrameStage::Destroy);
  // Layouts changed by updates, tweens and animations settle once, just before drawing.
  Stage("Canvas update", [] { Canvas::ForceUpdateCanvases(); });
  RunHooks(FrameStage::Layout);
  Stage("Render", [] {
    if (FrameRenderer* r = FrameRenderer::Installed()) r->RenderFrame();
  });
  RunHooks(FrameStage::Render);
}

void PlayerLoop::Run(int frames, float deltaTime) {
  for (int i = 0; i < frames; ++i) Step(deltaTime);
}

int PlayerLoop::AddHook(FrameStage stage, std::function<void()> hook, const char* name) {
  const int id = S().nextId++;
  if (stage == FrameStage::Count) stage = FrameStage::Render;
  HooksOf(stage).push_back(std::make_unique<Hook>(Hook{id, std::move(hook), name ? name : "frame hook"}));
  return id;
}

void PlayerLoop::RemoveHook(int id) {
  if (id == 0) return;
  for (auto& list : S().hooks) {
    for (auto& h : list) {
      if (h->id == id) h->id = 0;
    }
  }
  if (S().running > 0) {
    S().removed = true;  // a stage is iterating: compact once it is done
    return;
  }
  for (auto& list : S().hooks) std::erase_if(list, [](const std::unique_ptr<Hook>& x) { return x->id == 0; });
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
