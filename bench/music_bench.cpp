// Music on the default package: what it costs to start a track, streamed (as
// the package ships it) against decoding it whole, and the longest frame of a
// level start that changes the track, with the real mixer on SDL's dummy
// audio driver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
#include "tests/support/GameReset.h"

namespace {
using Clock = std::chrono::steady_clock;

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

// Boots to the main menu (its music playing), then opens the board on a level
// with another track; answers the longest frame of the level start and the
// longest frame after it, in milliseconds.
bool LevelStart(const std::string& key, double& startFrame, double& laterFrame) {
  testsupport::ResetGame();
  auto mixer = std::make_unique<engine::MixerAudioDevice>();
  if (!mixer->Open()) return false;
  engine::AudioDevice::Install(std::move(mixer));
  engine::Application::SetDataPath(std::string(PUZZLE_BINARY_DIR) + "/apps");
  if (!game::LoadGameScene(game::DefaultSceneFile())) return false;
  for (int i = 0; i < 10; ++i) engine::PlayerLoop::Step(1.0f / 60.0f);
  game::ViewManager::Open(game::GameConstants::LevelSelectViewName);  // reads the level list
  for (int i = 0; i < 5; ++i) engine::PlayerLoop::Step(1.0f / 60.0f);
  const auto& levels = game::GameState::levels;
  auto it = std::find_if(levels.begin(), levels.end(), [&](const auto& d) { return d.levelKey == key; });
  if (it == levels.end()) return false;
  game::GameState::currentLevel = *it;
  game::GameState::currentProgress = nullptr;
  const auto t0 = Clock::now();
  game::ViewManager::Open(game::GameConstants::BoardViewName);
  engine::PlayerLoop::Step(1.0f / 60.0f);
  startFrame = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  laterFrame = 0;
  for (int i = 0; i < 60; ++i) {
    const auto f0 = Clock::now();
    engine::PlayerLoop::Step(1.0f / 60.0f);
    laterFrame = std::max(laterFrame, std::chrono::duration<double, std::milli>(Clock::now() - f0).count());
  }
  const bool changed = game::AudioManager::music && game::AudioManager::music->clipName ==
                                                        std::string(game::GameConstants::LevelMusicPrefix) + key;
  engine::AudioDevice::Install(nullptr);
  return changed;
}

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
  for (const char* key : {"1", "8", "18"}) {
    double start = 0, later = 0;
    if (LevelStart(key, start, later)) {
      std::printf("level %s start with a new track: %.2f ms for the opening frame, %.2f ms the longest of the next 60\n",
                  key, start, later);
    } else {
      std::printf("level %s: the board did not start its music\n", key);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
