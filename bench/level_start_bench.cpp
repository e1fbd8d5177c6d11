// A level start as a player sees it: from Play in level select to the curtain
// gone, on the real package, the renderer drawing every frame at 1920 x 1080 on
// SDL's offscreen driver (llvmpipe), the mixer on the dummy driver, frames paced
// at 60 Hz. Prints the opening frame and the longest frame of the transition for
// a few levels, several rounds each; then the parts of a cold level start
// (decode, texture upload) as benchmarks.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "assets/AssetDecoders.h"
#include "engine/Debug.h"
#include "engine/FrameRenderer.h"
#include "engine/backend/GlRenderer.h"
#include "bench/LevelStartRun.h"
#include "bench/OffscreenGl.h"
#include "game/board/LevelPrefetch.h"
#include "tests/support/TestPackage.h"

namespace {

std::vector<std::uint8_t> SheetBytes(const char* key) {
  std::ifstream in(std::string(PUZZLE_BINARY_DIR) + "/apps/" + std::string(game::GameConstants::AssetPackageName) +
                       "/sheets/" + key + ".png",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Level 18's sheet (2314 x 2908) decoded as a sheet load does it.
void BM_DecodeSheet(benchmark::State& state) {
  const auto bytes = SheetBytes("18");
  for (auto _ : state) benchmark::DoNotOptimize(assets::DecodePng(bytes, "sheet"));
}
BENCHMARK(BM_DecodeSheet)->Unit(benchmark::kMillisecond);

// Its first upload to the GPU, as the renderer makes it at the first draw.
void BM_UploadSheet(benchmark::State& state) {
  const auto texture = assets::DecodePng(SheetBytes("18"), "sheet");
  engine::SdlWindow window;
  if (!texture || !window.Open({"bench", 320, 200, false, false})) return state.SkipWithError("no GL context");
  engine::GlRenderer gl;
  if (!gl.Init()) return state.SkipWithError("no renderer");
  for (auto _ : state) {
    texture->SetPixel(0, 0, engine::Color::white());  // a new version: uploaded again
    benchmark::DoNotOptimize(gl.TextureFor(*texture));
    glFinish();
  }
}
BENCHMARK(BM_UploadSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

// What choosing a level costs the main thread: reading level 18's layout to find
// its sheet, and the board's prefab to find its art (the decodes themselves run
// on workers, started by the first iteration and held after it).
void BM_LevelPrefetchOnTheMainThread(benchmark::State& state) {
  testsupport::ResetGame();
  testsupport::MountFolder(std::string(PUZZLE_BINARY_DIR) + "/apps/" +
                               std::string(game::GameConstants::AssetPackageName),
                           std::string(game::GameConstants::AssetPackageName));
  game::LevelDefinition level;
  level.layoutAsset = "levels/18/layout";
  for (auto _ : state) game::LevelPrefetch::Start(level);
  state.counters["held"] = static_cast<double>(assets::YooAssets::DefaultPackage()->prefetch().heldCount());
  testsupport::ResetGame();
}
BENCHMARK(BM_LevelPrefetchOnTheMainThread)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Debug::SetEcho(false);
  {
    benchsupport::OffscreenGl gl;
    if (gl.ok) {
      engine::SceneRenderer& renderer = gl.renderer;
      for (int round = 0; round < 2; ++round) {
        for (const char* key : {"1", "8", "18"}) {
          engine::FrameRenderer::Install(&renderer);
          const benchsupport::LevelStartFigures f = benchsupport::RunLevelStart(key, [] { glFinish(); });
          engine::FrameRenderer::Install(nullptr);
          if (!f.started) {
            std::printf("level %s: the board did not open\n", key);
            continue;
          }
          std::printf("rendered level %s start: %.2f ms for the opening frame, %.2f ms the longest of the "
                      "transition (%d frames, median %.2f ms), %.2f ms the longest of the next 60\n",
                      key, f.openingFrame, f.longestFrame, f.frames, f.medianFrame, f.longestAfter);
        }
      }
    } else {
      std::printf("no GL context: the rendered level starts are not measured\n");
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
