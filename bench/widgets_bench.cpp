// The scroll and paging widgets while they glide, 50 items each: what one frame
// costs and how many heap allocations it makes. The "Frame" variants run a whole
// frame of the loop (input, UI events, updates, coroutines, tweens, late
// updates with the scroll view's inertia, layout) over a scene of a canvas, an
// event system and the one widget; the "Own" variants time only the widget's
// own per-frame step; the "Baseline" ones run the same scenes' frames without a
// widget, the content moved by hand, which is what the engine costs around it.
// Allocations are counted by the replaced global operator new below, only
// inside the timed frames (restarting a glide is not counted).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/PlayerLoop.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/widgets/PagedCarousel.h"
#include "game/widgets/SnapScrollView.h"
#include "game/widgets/SnapScroller.h"
#include "tests/support/GameReset.h"

#include "CountingNew.h"

using namespace engine;

namespace {
constexpr int kItems = 50;
constexpr float kFrame = 1.0f / 60.0f;

RectTransform* Rect(Transform* parent, Vector2 size, const std::string& name) {
  auto* rt = GameObject::Create(name)->AddComponent<RectTransform>();
  rt->SetParent(parent, false);
  rt->SetSizeDelta(size);
  return rt;
}

// A clipped horizontal scroll view on a 1920 x 1080 canvas with an event system,
// its content anchored at the left edge, holding kItems images.
struct Scene {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;

  Scene(Vector2 viewSize, float contentWidth, Vector2 itemSize, const std::string& contentName = "Content") {
    testsupport::ResetGame();
    Screen::SetResolution(1920, 1080, false);
    auto* canvas = GameObject::Create("Canvas");
    auto* c = canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    c->UpdateRootPlacement();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    RectTransform* view = Rect(canvas->transform(), viewSize, "View");
    view->SetPivot({0, 1});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->inertia = false;
    content = Rect(view, {contentWidth, 0}, contentName);
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    scroll->content = content;
    for (int i = 0; i < kItems; ++i) Rect(content, itemSize, "Item")->gameObject()->AddComponent<Image>();
  }
  ~Scene() { testsupport::ResetGame(); }
};

// Allocations per frame, and how many glides the frames covered (so the numbers are of gliding).
void Report(benchmark::State& state, int glides = 0, const char* what = "glides") {
  state.counters["allocsPerFrame"] =
      benchmark::Counter(static_cast<double>(gAllocations) / static_cast<double>(state.iterations()));
  if (glides) state.counters[what] = glides;
  gAllocations = 0;
}

// The snapping strip in scale mode, moving to a target: every item is tested, the near ones scaled.
template <bool OwnStepOnly>
void SnapScrollViewGlide(benchmark::State& state) {
  Scene s({3000, 800}, 100, {300, 600});
  auto* view = s.scroll->gameObject()->AddComponent<game::SnapScrollView>();
  view->scaleEnabled = true;
  PlayerLoop::Run(2, kFrame);
  bool far = true;
  int glides = 0;
  const auto restart = [&] {
    // Back and forth across the whole strip; a glide takes about 80 frames.
    s.content->SetAnchoredPosition({far ? -14000.0f : -100.0f, 0});
    view->SnapToNearest();
    far = !far;
    ++glides;
  };
  restart();
  gAllocations = 0;
  for (auto _ : state) {
    if (view->state == game::SnapState::Idle) restart();
    Counted c;
    if (OwnStepOnly) {
      view->Update();
    } else {
      PlayerLoop::Step(kFrame);
    }
  }
  benchmark::DoNotOptimize(view->nearestIndex);
  Report(state, glides);
}

// The grid scroller's glide routine across a row of 50 columns.
template <bool OwnStepOnly>
void SnapScrollerGlide(benchmark::State& state) {
  Scene s({1200, 500}, 50 + kItems * 400 - 100 + 50, {300, 400});
  auto* grid = s.content->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {300, 400};
  grid->spacing = {100, 0};
  grid->padding = {50, 50, 50, 50};
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  auto* scroller = s.scroll->gameObject()->AddComponent<game::SnapScroller>();
  PlayerLoop::Run(2, kFrame);
  bool far = true;
  int glides = 0;
  const auto restart = [&] {
    ++glides;
    // 18400 units at 3000 a second: about 370 frames a glide. Starting one makes its routine.
    scroller->GlideTo(far ? 0.0f : -18400.0f, far ? -18400.0f : 0.0f);
    far = !far;
  };
  restart();
  gAllocations = 0;
  for (auto _ : state) {
    if (scroller->glide->elapsed >= scroller->glide->duration) restart();
    Counted c;
    if (OwnStepOnly) {
      scroller->glide->MoveNext();
    } else {
      PlayerLoop::Step(kFrame);
    }
  }
  benchmark::DoNotOptimize(s.content->localPosition().x);
  Report(state, glides);
}

// The carousel moving across 50 pages.
template <bool OwnStepOnly>
void PagedCarouselMove(benchmark::State& state) {
  Scene s({800, 400}, kItems * 800.0f, {800, 400}, "CarouselPages");
  auto* carousel = s.scroll->gameObject()->AddComponent<game::PagedCarousel>();
  carousel->moveSpeed = 0.05f;  // 20 s a move: 1200 frames
  carousel->autoPlay = false;
  PlayerLoop::Run(2, kFrame);
  carousel->GoToPage(kItems - 1);
  int moves = 1;
  gAllocations = 0;
  for (auto _ : state) {
    if (!carousel->moving) {
      carousel->GoToPage(carousel->currentPage == 0 ? kItems - 1 : 0);
      ++moves;
    }
    Counted c;
    if (OwnStepOnly) {
      carousel->Update();
    } else {
      PlayerLoop::Step(kFrame);
    }
  }
  benchmark::DoNotOptimize(carousel->moveProgress);
  Report(state, moves, "moves");
}

// The same scenes without a widget: the content slides 50 units a frame.
template <bool Grid>
void Baseline(benchmark::State& state) {
  Scene s({1200, 500}, kItems * 400.0f, {300, 400});
  if (Grid) {
    auto* grid = s.content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {300, 400};
    grid->spacing = {100, 0};
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
  }
  PlayerLoop::Run(2, kFrame);
  gAllocations = 0;
  float x = 0;
  for (auto _ : state) {
    x = x < -18000 ? 0 : x - 50;
    s.content->SetAnchoredPosition({x, 0});
    Counted c;
    PlayerLoop::Step(kFrame);
  }
  Report(state);
}

void BM_ScrollViewFrameBaseline(benchmark::State& s) { Baseline<false>(s); }
void BM_GridScrollViewFrameBaseline(benchmark::State& s) { Baseline<true>(s); }
BENCHMARK(BM_ScrollViewFrameBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridScrollViewFrameBaseline)->Unit(benchmark::kMicrosecond);

void BM_SnapScrollViewGlideFrame(benchmark::State& s) { SnapScrollViewGlide<false>(s); }
void BM_SnapScrollViewGlideOwn(benchmark::State& s) { SnapScrollViewGlide<true>(s); }
void BM_SnapScrollerGlideFrame(benchmark::State& s) { SnapScrollerGlide<false>(s); }
void BM_SnapScrollerGlideOwn(benchmark::State& s) { SnapScrollerGlide<true>(s); }
void BM_PagedCarouselMoveFrame(benchmark::State& s) { PagedCarouselMove<false>(s); }
void BM_PagedCarouselMoveOwn(benchmark::State& s) { PagedCarouselMove<true>(s); }
BENCHMARK(BM_SnapScrollViewGlideFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapScrollViewGlideOwn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapScrollerGlideFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapScrollerGlideOwn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PagedCarouselMoveFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PagedCarouselMoveOwn)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
