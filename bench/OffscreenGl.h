#pragma once
// The window and renderer the rendered benchmarks draw with: 1920 x 1080 on SDL's
// offscreen driver (llvmpipe here), drawing without presenting.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>

#include <cstdlib>

#include "engine/PlayerLoop.h"
#include "engine/backend/SceneRenderer.h"
#include "engine/backend/SdlWindow.h"

namespace benchsupport {

struct OffscreenGl {
  engine::SdlWindow window;
  engine::SceneRenderer renderer;
  bool ok = false;
  OffscreenGl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!window.Open({"bench", 1920, 1080, false, false})) return;
    ok = renderer.Init();
    renderer.SetPresentToWindow(false);
  }
};

inline double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Steps a frame per iteration, finished on the GPU, and reports its CPU time on this
// (the render) thread apart from the rasteriser's threads, with the draw calls.
inline void MeasureRenderedFrames(benchmark::State& state, engine::SceneRenderer& renderer) {
  double cpu = 0;
  for (auto _ : state) {
    const double before = ThreadSeconds();
    engine::PlayerLoop::Step(1.0f / 60);
    glFinish();
    cpu += ThreadSeconds() - before;
  }
  state.counters["draw_calls"] = renderer.gl().drawCalls();
  state.counters["thread_cpu_ms"] = benchmark::Counter(cpu * 1e3 / static_cast<double>(state.iterations()));
}

}  // namespace benchsupport
