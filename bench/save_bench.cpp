// Save stream speed: a save of 30 level records with 200 placed pieces each.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Application.h"
#include "game/services/SaveManager.h"
#include "game/services/SaveSerializer.h"
#include "nrbf/Tree.h"

namespace {

game::PlayerSaveData BigSave() {
  game::PlayerSaveData d;
  for (int32_t level = 1; level <= 30; ++level) {
    auto r = std::make_shared<game::LevelProgressRecord>();
    r->levelId = level;
    for (int32_t piece = 0; piece < 200; ++piece) r->placedPieces.Set(piece, true);
    r->resumeTime = 600;
    d.levels.Add(r);
  }
  return d;
}

void BM_Serialize(benchmark::State& state) {
  game::PlayerSaveData d = BigSave();
  for (auto _ : state) benchmark::DoNotOptimize(game::SaveSerializer::Serialize(d));
  state.counters["bytes"] = static_cast<double>(game::SaveSerializer::Serialize(d).size());
}
BENCHMARK(BM_Serialize)->Unit(benchmark::kMicrosecond);

// Stream to save data, through the record tree (includes copying the input, as a load hands
// the file's bytes over).
void BM_Parse(benchmark::State& state) {
  const std::string bytes = game::SaveSerializer::Serialize(BigSave());
  for (auto _ : state) {
    auto saved = game::SaveSerializer::Deserialize(bytes);
    if (!saved || !saved->saveData) state.SkipWithError("did not decode");
    benchmark::DoNotOptimize(saved);
  }
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMicrosecond);

// The same from memory the process has just handed back to the system, as at a process's first
// load: the cost of fresh pages comes on top.
void BM_ParseFromFreshMemory(benchmark::State& state) {
  const std::string bytes = game::SaveSerializer::Serialize(BigSave());
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
    auto saved = game::SaveSerializer::Deserialize(bytes);
    if (!saved || !saved->saveData) state.SkipWithError("did not decode");
    benchmark::DoNotOptimize(saved);
  }
}
BENCHMARK(BM_ParseFromFreshMemory)->Unit(benchmark::kMicrosecond);

// The record tree alone.
void BM_ParseTree(benchmark::State& state) {
  const std::string bytes = game::SaveSerializer::Serialize(BigSave());
  for (auto _ : state) benchmark::DoNotOptimize(nrbf::Tree::Parse(bytes));
}
BENCHMARK(BM_ParseTree)->Unit(benchmark::kMicrosecond);

// A whole save: serialise, write beside, flush to the disk, rename.
void BM_SaveWithFlush(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "puzzle-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  engine::Application::SetPersistentDataPath(folder);
  game::PlayerSaveData d = BigSave();
  for (auto _ : state) game::SaveManager::Save(d);
  engine::Application::SetPersistentDataPath("");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveWithFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Freed memory stays with the process between iterations, as in a game that has run a while;
  // otherwise every iteration would measure the system handing out fresh pages.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
