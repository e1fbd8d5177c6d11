// Music on the default package: what it costs to start a track, streamed (as
// the package ships it) against decoding it whole, and the frames of a level
// start from level select's Play that changes the track, with the real mixer on
// SDL's dummy audio driver.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "assets/AssetDecoders.h"
#include "engine/Application.h"
#include "engine/AudioDevice.h"
#include "engine/Debug.h"
#include "engine/backend/MixerAudioDevice.h"
#include "game/GameBoot.h"
#include "game/GameConstants.h"
#include "game/framework/GameState.h"
#include "game/framework/ViewManager.h"
#include "game/services/AudioManager.h"
#include "bench/LevelStartRun.h"
#include "tests/support/GameReset.h"

namespace {
std::string PackageFile(const std::string& file) {
  return std::string(PUZZLE_BINARY_DIR) + "/apps/" + std::string(game::GameConstants::AssetPackageName) + "/" + file;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening a track as the game does: the header only.
void BM_OpenTrackStreamed(benchmark::State& state) {
  const auto bytes = ReadBytes(PackageFile("music/journeys_end.ogg"));
  for (auto _ : state) benchmark::DoNotOptimize(assets::OpenAudioStream(bytes, "track"));
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_OpenTrackStreamed)->Unit(benchmark::kMillisecond);

// What a start would cost if the track were decoded whole.
void BM_DecodeTrackWhole(benchmark::State& state) {
  const auto bytes = ReadBytes(PackageFile("music/journeys_end.ogg"));
  for (auto _ : state) benchmark::DoNotOptimize(assets::DecodeAudio(bytes, "track"));
}
BENCHMARK(BM_DecodeTrackWhole)->Unit(benchmark::kMillisecond)->Iterations(3);

// The music's share of a level start: the track change alone.
void BM_ChangeTrackOnTheMixer(benchmark::State& state) {
  testsupport::ResetGame();
  auto mixer = std::make_unique<engine::MixerAudioDevice>();
  if (!mixer->Open()) {
    state.SkipWithError("no audio output");
    return;
  }
  engine::AudioDevice::Install(std::move(mixer));
  engine::Application::SetDataPath(std::string(PUZZLE_BINARY_DIR) + "/apps");
  if (!game::LoadGameScene(game::DefaultSceneFile())) {
    state.SkipWithError("no game scene");
    return;
  }
  for (int i = 0; i < 10; ++i) engine::PlayerLoop::Step(1.0f / 60.0f);
  int n = 0;
  for (auto _ : state) {
    game::AudioManager::PlayMusic(std::string(game::GameConstants::RandomMusicPrefix) + std::to_string(1 + n++ % 7));
  }
  engine::AudioDevice::Install(nullptr);
}
BENCHMARK(BM_ChangeTrackOnTheMixer)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Debug::SetEcho(false);
  // The menu's music plays when Play is pressed, so the board changes the track.
  for (const char* key : {"1", "8", "18"}) {
    const benchsupport::LevelStartFigures f = benchsupport::RunLevelStart(key);
    if (f.started && f.musicChanged) {
      std::printf("level %s start with a new track: %.2f ms for the opening frame, %.2f ms the longest of the "
                  "transition (%d frames), %.2f ms the longest of the next 60\n",
                  key, f.openingFrame, f.longestFrame, f.frames, f.longestAfter);
    } else {
      std::printf("level %s: the board did not start its music\n", key);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
