// UI raycasts and event dispatch: what one frame of pointer handling costs.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerLoop.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {
Canvas* MakeCanvas() {
  ResetEngine();
  Screen::SetResolution(1920, 1080, false);
  auto* go = GameObject::Create("Canvas");
  auto* c = go->AddComponent<Canvas>();
  go->AddComponent<CanvasScaler>();
  c->UpdateRootPlacement();
  return c;
}

Image* AddImage(Transform* parent, Vector2 size, Vector2 pos) {
  auto* go = GameObject::Create("Image");
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetParent(parent, false);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return go->AddComponent<Image>();
}

// 1000 images stacked over the window centre; every one is hit.
void BM_RaycastAll1000Overlapping(benchmark::State& state) {
  Canvas* c = MakeCanvas();
  for (int i = 0; i < 1000; ++i) AddImage(c->transform(), {400, 400}, {static_cast<float>(i % 7), 0});
  std::vector<RaycastResult> hits;
  for (auto _ : state) {
    EventSystem::RaycastAll({960, 540}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(hits.size());
  ResetEngine();
}
BENCHMARK(BM_RaycastAll1000Overlapping)->Unit(benchmark::kMicrosecond);

// The topmost hit below 999 images that let the pointer through: the worst case of one frame's raycast.
void BM_RaycastTopmostThrough999NonTargets(benchmark::State& state) {
  Canvas* c = MakeCanvas();
  AddImage(c->transform(), {400, 400}, {});
  for (int i = 0; i < 999; ++i) AddImage(c->transform(), {400, 400}, {})->raycastTarget = false;
  RaycastResult hit;
  for (auto _ : state) {
    EventSystem::Raycast({960, 540}, hit);
    benchmark::DoNotOptimize(hit);
  }
  ResetEngine();
}
BENCHMARK(BM_RaycastTopmostThrough999NonTargets)->Unit(benchmark::kMicrosecond);

// A screen of 300 UI objects: a clipped scroll view of 100 buttons (each an image
// with a caption image) and 99 other images. Each iteration is one frame of event
// processing with the mouse moving; the drag variant holds the left button over
// the list so begin-drag and drag events run through the scroll view.
void EventFrame(benchmark::State& state, bool dragging) {
  Canvas* c = MakeCanvas();
  for (int i = 0; i < 99; ++i) {
    AddImage(c->transform(), {300, 200}, {static_cast<float>(i % 10) * 350 - 1600, static_cast<float>(i / 10) * 210 - 900});
  }
  Image* view = AddImage(c->transform(), {3000, 500}, {});
  view->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  auto* contentGo = GameObject::Create("Content");
  auto* content = contentGo->AddComponent<RectTransform>();
  content->SetParent(view->transform(), false);
  content->SetSizeDelta({100 * 330, 400});
  scroll->content = content;
  int clicks = 0;
  for (int i = 0; i < 100; ++i) {
    Image* b = AddImage(content, {300, 400}, {static_cast<float>(i) * 330 - 16500, 0});
    b->gameObject()->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    AddImage(b->transform(), {200, 60}, {0, -150})->raycastTarget = false;
  }
  auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  Input::QueueMouseMove(960, 540);
  if (dragging) Input::QueueMouseButton(0, true);
  Input::BeginFrame();
  es->Process();
  float x = 960;
  for (auto _ : state) {
    x = x > 1500 ? 400 : x + 3;
    Input::QueueMouseMove(x, 540);
    Input::BeginFrame();
    es->Process();
  }
  benchmark::DoNotOptimize(clicks);
  state.counters["dragging"] = es->pointer(0).dragging ? 1 : 0;
  state.counters["contentX"] = content->anchoredPosition().x;
  ResetEngine();
}
void BM_EventFrame300ObjectsHover(benchmark::State& state) { EventFrame(state, false); }
void BM_EventFrame300ObjectsDrag(benchmark::State& state) { EventFrame(state, true); }
BENCHMARK(BM_EventFrame300ObjectsHover)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventFrame300ObjectsDrag)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
