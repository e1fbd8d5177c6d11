// Start-up of the game, headless, on the default package the build makes: the
// scene is loaded, then frames run until the main menu is open.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "game/GameBoot.h"
#include "game/GameConstants.h"
#include "tests/support/GameReset.h"

namespace {
bool MenuOpen() {
  game::ViewBase* menu = game::ViewManager::Find(game::GameConstants::MainMenuViewName);
  return menu && menu->isOpen;
}

// Frames until the menu is open; -1 when it never opens.
int BootToMenu() {
  engine::Application::SetDataPath(std::string(PUZZLE_BINARY_DIR) + "/apps");
  if (!game::LoadGameScene(game::DefaultSceneFile())) return -1;
  for (int frame = 1; frame <= 10; ++frame) {
    engine::PlayerLoop::Step(1.0f / 60.0f);
    if (MenuOpen()) return frame;
  }
  return -1;
}

void BM_BootToMainMenu(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    testsupport::ResetGame();
    state.ResumeTiming();
    frames = BootToMenu();
    if (frames < 0) state.SkipWithError("the main menu did not open");
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToMainMenu)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  // The first boot of the process, from main: nothing is cached yet.
  const auto start = std::chrono::steady_clock::now();
  engine::Debug::SetEcho(false);
  testsupport::ResetGame();
  const int frames = BootToMenu();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("first boot of the process: %.2f ms to the open main menu (%d frames)\n", ms, frames);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return frames < 0 ? 1 : 0;
}
