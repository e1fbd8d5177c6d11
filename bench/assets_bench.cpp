// Asset cache and package: lookups in cached sheets, prefab instances, first PNG load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets/YooAssets.h"
#include "engine/Debug.h"
#include "engine/PlayerLoop.h"
#include "engine/Scene.h"
#include "game/services/AssetCache.h"
#include "tests/support/TestPackage.h"

using game::AssetCache;
using testsupport::TestPackage;

namespace {
// Clears the asset system, the cache and the engine, which hold process-wide state. The benchmarks
// call it at both ends, so no sheet, prefab or object carries over from one to the next.
void ResetAll() {
  assets::YooAssets::Reset();
  AssetCache::Reset();
  engine::ResetEngine();
}

// A sheet of n sprites in a grid of 16 by 16 pixel cells.
void AddSheet(TestPackage& pkg, const std::string& location, int n) {
  std::vector<TestPackage::SheetSprite> sprites;
  const int columns = 32;
  for (int i = 0; i < n; ++i) {
    sprites.push_back({"piece_" + std::to_string(i),
                       {static_cast<float>(i % columns * 16), static_cast<float>(i / columns * 16), 16, 16}});
  }
  // The row count is rounded up so that a partly filled last row still fits. With n = 500 that is
  // (500 + 31) / 32 = 16 rows, a sheet of 512 by 256 pixels, and piece_499 sits at x = 19 * 16 =
  // 304, y = 15 * 16 = 240.
  pkg.Sheet(location, columns * 16, (n + columns - 1) / columns * 16, sprites);
}

void BM_GetSheetSpriteLastOf500(benchmark::State& state) {
  ResetAll();
  TestPackage pkg;
  AddSheet(pkg, "Sheets/Level", 500);
  testsupport::MountDefault(pkg);
  // This first request loads the sheet before timing starts, so the loop measures repeat lookups
  // only. After SkipWithError the loop body does not run.
  if (!AssetCache::GetSheetSprite("Sheets/Level", "piece_499")) state.SkipWithError("sheet did not load");
  for (auto _ : state) benchmark::DoNotOptimize(AssetCache::GetSheetSprite("Sheets/Level", "piece_499"));
  ResetAll();
}
BENCHMARK(BM_GetSheetSpriteLastOf500);

void BM_GetPrefabInstance50Objects(benchmark::State& state) {
  ResetAll();
  TestPackage pkg;
  pkg.Prefab("Prefabs/Panel", TestPackage::PrefabJson("Panel", 50));
  testsupport::MountDefault(pkg);
  if (!AssetCache::GetPrefabInstance("Prefabs/Panel")) state.SkipWithError("prefab did not load");
  for (auto _ : state) {
    engine::GameObject* go = AssetCache::GetPrefabInstance("Prefabs/Panel");
    // Destruction is kept out of the measured time, yet it has to happen in each pass, or live
    // panels would pile up in the scene.
    state.PauseTiming();
    engine::Object::DestroyImmediate(go);
    state.ResumeTiming();
  }
  ResetAll();
}
BENCHMARK(BM_GetPrefabInstance50Objects);

// First request of a 4096 x 4096 sheet: file read, PNG decode, row flip, 256 sprites.
void BM_FirstLoadOf4096Sheet(benchmark::State& state) {
  ResetAll();
  TestPackage pkg;
  std::vector<TestPackage::SheetSprite> sprites;
  for (int i = 0; i < 256; ++i) {
    sprites.push_back({"piece_" + std::to_string(i),
                       {static_cast<float>(i % 16 * 256), static_cast<float>(i / 16 * 256), 256, 256}});
  }
  // Soft shapes with transparent gaps, like cut puzzle pieces.
  pkg.Sheet("Sheets/Big", 4096, 4096, sprites, true, [](int x, int y) {
    // Offsets from the centre of the 256-pixel cell, from -128 to 127. Pixels within a radius of
    // 110 are opaque and the rest have alpha 0: the cell corner gives 128 * 128 * 2 = 32768, well
    // over 12100.
    const int cx = x % 256 - 128;
    const int cy = y % 256 - 128;
    const bool inside = cx * cx + cy * cy < 110 * 110;
    return engine::Color{(x & 255) / 255.0f, (y & 255) / 255.0f, ((x ^ y) & 255) / 255.0f, inside ? 1.0f : 0.0f};
  });
  state.counters["file_MiB"] =
      static_cast<double>(std::filesystem::file_size(pkg.PathOf("Sheets/Big"))) / (1024.0 * 1024.0);
  for (auto _ : state) {
    state.PauseTiming();
    // Dropping the loaded sheet in every pass makes each request a first one. The package is
    // written once, before the loop, and only mounted again here.
    ResetAll();
    testsupport::MountDefault(pkg);
    state.ResumeTiming();
    benchmark::DoNotOptimize(AssetCache::GetSheetSprite("Sheets/Big", "piece_255"));
  }
  ResetAll();
}
BENCHMARK(BM_FirstLoadOf4096Sheet)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
