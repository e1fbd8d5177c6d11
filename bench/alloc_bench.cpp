// Heap allocations of a steady frame, counted by a replaced global operator new on the main
// thread (the GL driver's own threads are not the game's): the idle main menu of the default
// package, the board's worst case of 1000 piece images and 20 shadowed texts, and a drag
// through a scroll view (its buttons placed by hand, by a grid layout or by a row layout).
// Each frame is the whole frame loop, rendering included, on SDL's offscreen driver. A
// steady frame allocates nothing: every counter should read 0.
//
// PUZZLE_ALLOC_TRACE=1 prints the call stack of the first allocations seen while counting.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FrameRenderer.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerLoop.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/GameBoot.h"
#include "game/GameConstants.h"
#include "tests/support/GameReset.h"
#include "OffscreenGl.h"

namespace {
thread_local bool counting = false;
thread_local bool inTrace = false;
std::atomic<long> allocations{0};
int tracesLeft = 0;

void Count() {
  if (!counting || inTrace) return;
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (tracesLeft > 0) {
    inTrace = true;
    --tracesLeft;
    void* frames[24];
    const int n = backtrace(frames, 24);
    std::fprintf(stderr, "--- allocation while counting:\n");
    backtrace_symbols_fd(frames, n, 2);
    inTrace = false;
  }
}

void* Allocate(std::size_t size) {
  Count();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
  Count();
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {
using namespace engine;

// The window and renderer every case draws with: 1920 x 1080 on the offscreen driver.
struct Frame : benchsupport::OffscreenGl {
  Frame() {
    if (!ok) return;
    renderer.LoadDefaultFont(std::string(PUZZLE_BINARY_DIR) + "/apps/DefaultPackage/fonts/DejaVuSans.ttf");
    Screen::ReportSize(1920, 1080);
    FrameRenderer::Install(&renderer);
  }
  ~Frame() { FrameRenderer::Install(nullptr); }
};

// Runs warm-up frames, then counts the allocations of the measured ones; `before` runs ahead
// of each frame (queued input) outside the count.
template <class Before>
void CountFrames(benchmark::State& state, Before&& before) {
  for (int i = 0; i < 30; ++i) {
    before();
    PlayerLoop::Step(1.0f / 60);
  }
  glFinish();
  if (const char* t = std::getenv("PUZZLE_ALLOC_TRACE")) tracesLeft = std::atoi(t) > 0 ? 8 : 0;
  long frames = 0;
  allocations = 0;
  for (auto _ : state) {
    before();
    counting = true;
    PlayerLoop::Step(1.0f / 60);
    counting = false;
    glFinish();
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations.load()) / static_cast<double>(frames);
}

void BM_IdleMainMenu(benchmark::State& state) {
  Debug::SetEcho(false);
  testsupport::ResetGame();
  Frame frame;
  if (!frame.ok) return state.SkipWithError("no GL context");
  Application::SetDataPath(std::string(PUZZLE_BINARY_DIR) + "/apps");
  if (!game::LoadGameScene(game::DefaultSceneFile())) return state.SkipWithError("no scene");
  CountFrames(state, [] {});
  game::ViewBase* menu = game::ViewManager::Find(game::GameConstants::MainMenuViewName);
  if (!menu || !menu->isOpen) state.SkipWithError("the main menu did not open");
  testsupport::ResetGame();
}
BENCHMARK(BM_IdleMainMenu)->Unit(benchmark::kMillisecond)->Iterations(120);

RectTransform* Child(Transform* parent, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create("g");
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetParent(parent, false);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

Canvas* MakeCanvas() {
  GameObject* go = GameObject::Create("Canvas");
  go->AddComponent<RectTransform>();
  auto* c = go->AddComponent<Canvas>();
  go->AddComponent<CanvasScaler>();
  return c;
}

// The render benchmark's board: 1000 piece images of one atlas at quarter turns, 20 texts with shadows.
void BM_BoardOf1000Images(benchmark::State& state) {
  Debug::SetEcho(false);
  ResetEngine();
  Frame frame;
  if (!frame.ok) return state.SkipWithError("no GL context");
  Canvas* canvas = MakeCanvas();
  auto atlas = std::make_shared<Texture2D>(2048, 2048);
  Random::InitState(3);
  for (int i = 0; i < 1000; ++i) {
    RectTransform* rt = Child(canvas->transform(), {Random::Range(-1800.0f, 1800.0f), Random::Range(-1000.0f, 1000.0f)},
                              {100, 100});
    rt->SetLocalEulerAngles({0, 0, 90.0f * static_cast<float>(Random::Range(0, 4))});
    rt->gameObject()->AddComponent<Image>()->sprite =
        Sprite::Create(atlas, {static_cast<float>(i % 32) * 64, static_cast<float>(i / 32) * 64, 64, 64});
  }
  for (int i = 0; i < 20; ++i) {
    RectTransform* rt = Child(canvas->transform(), {-1500.0f + static_cast<float>(i % 4) * 1000,
                                                    900.0f - static_cast<float>(i / 4) * 120}, {900, 110});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = "Placed 123 / 456   12:34";
    t->fontSize = 72;
    rt->gameObject()->AddComponent<Shadow>();
  }
  CountFrames(state, [] {});
  ResetEngine();
}
BENCHMARK(BM_BoardOf1000Images)->Unit(benchmark::kMillisecond)->Iterations(120);

// The left button held over a clipped scroll view of 100 buttons while the mouse moves: begin
// drag, then a drag event, the scroll view's movement and its value-changed event every frame.
// The argument says who places the buttons: 0 the code below, 1 a grid layout group of two
// rows, 2 a horizontal layout group (the groups place them again every frame).
void BM_DragThroughAScrollView(benchmark::State& state) {
  const int layout = static_cast<int>(state.range(0));
  Debug::SetEcho(false);
  ResetEngine();
  Frame frame;
  if (!frame.ok) return state.SkipWithError("no GL context");
  Canvas* canvas = MakeCanvas();
  RectTransform* view = Child(canvas->transform(), {}, {3000, 500});
  view->gameObject()->AddComponent<Image>();
  view->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = Child(view, {}, {100 * 330, 400});
  scroll->content = content;
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  float lastValue = 0;
  scroll->onValueChanged.AddListener([&](Vector2 v) { lastValue = v.x; });
  int clicks = 0;
  if (layout == 1) {
    content->SetSizeDelta({50 * 330, 400});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {300, 190};
    grid->spacing = {30, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->startAxis = GridLayoutGroup::Axis::Vertical;
  } else if (layout == 2) {
    content->gameObject()->AddComponent<HorizontalLayoutGroup>()->spacing = 30;
  }
  for (int i = 0; i < 100; ++i) {
    RectTransform* b = Child(content, {static_cast<float>(i) * 330 - 16500, 0}, {300, 400});
    b->gameObject()->AddComponent<Image>();
    b->gameObject()->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    auto* caption = Child(b, {0, -150}, {200, 60})->gameObject()->AddComponent<Text>();
    caption->text = "Level";
    caption->fontSize = 40;
  }
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  Input::QueueMouseMove(960, 540);
  Input::QueueMouseButton(0, true);
  float x = 960;
  CountFrames(state, [&] {
    x = x > 1500 ? 400 : x + 7;
    Input::QueueMouseMove(x, 540);
  });
  state.counters["dragging"] = EventSystem::current() && EventSystem::current()->pointer(0).dragging ? 1 : 0;
  state.SetLabel(layout == 1 ? "grid layout" : layout == 2 ? "horizontal layout" : "placed by hand");
  benchmark::DoNotOptimize(lastValue);
  benchmark::DoNotOptimize(clicks);
  ResetEngine();
}
BENCHMARK(BM_DragThroughAScrollView)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
