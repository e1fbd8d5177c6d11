// The game's executable. The window and the game itself are not in yet: this runs
// the frame loop on an empty scene for a few seconds and says so.
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/PlayerLoop.h"
#include "engine/Scene.h"

int main() {
  std::puts("Picture Puzzle: the window and the game are not built yet; running the frame loop on an empty scene.");
  const auto frame = std::chrono::microseconds(16667);
  for (int i = 0; i < 180; ++i) {
    engine::PlayerLoop::Step(1.0f / 60.0f);
    std::this_thread::sleep_for(frame);
  }
  std::printf("Ran 180 frames; the scene holds %d objects.\n", engine::Scene::rootCount());
  return 0;
}
