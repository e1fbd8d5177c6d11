// The game's executable: opens the window, installs the renderer and the audio
// device, loads the game's scene and runs the frame loop at the display's
// refresh rate until the window is closed or the game quits. With --level N the
// board opens on level N as soon as the game has started.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "effects/EffectComponents.h"
#include "engine/Application.h"
#include "engine/AudioDevice.h"
#include "engine/Debug.h"
#include "engine/FrameRenderer.h"
#include "engine/PlayerLoop.h"
#include "engine/backend/MixerAudioDevice.h"
#include "engine/backend/SceneRenderer.h"
#include "engine/backend/SdlWindow.h"
#include "game/GameBoot.h"
#include "game/board/LevelStartOption.h"

using namespace engine;

int main(int argc, char** argv) {
  int level = 0;
  if (!game::LevelStartOption::ParseCommandLine(argc, argv, level)) {
    std::fprintf(stderr, "usage: %s [--level N]\n", argv[0]);
    return 2;
  }
  SdlWindow window;
  SdlWindow::Options options;
  if (!window.Open(options)) return 1;

  auto renderer = std::make_unique<SceneRenderer>();
  if (!renderer->Init()) return 1;
  FrameRenderer::Install(renderer.get());

  auto mixer = std::make_unique<MixerAudioDevice>();
  if (mixer->Open()) {
    AudioDevice::Install(std::move(mixer));
  } else {
    Debug::LogWarning("Sound is off: no audio output");
  }

  // Scenes and prefabs may carry blend effects.
  effects::RegisterEffectComponents();
  const bool loaded = game::LoadGameScene(game::DefaultSceneFile());
  if (loaded && level > 0) game::LevelStartOption::Request(level);

  using Clock = std::chrono::steady_clock;
  // With vsync the swap waits for the display. Without it, or when the swap
  // returns at once all the same (a virtual display), the loop sleeps to the rate.
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / std::max(1, window.refreshRate())));
  bool sleepToRate = !window.vsync();
  int quickFrames = 0;
  auto last = Clock::now();
  while (loaded && !window.closeRequested() && !Application::isQuitRequested()) {
    const auto start = Clock::now();
    // A long stall (a dragged window, a breakpoint) counts as one slow frame.
    const float dt = static_cast<float>(std::min(0.1, std::chrono::duration<double>(start - last).count()));
    last = start;
    PlayerLoop::Step(dt);
    window.Present();
    if (!sleepToRate) {
      quickFrames = Clock::now() - start < period / 2 ? quickFrames + 1 : 0;
      sleepToRate = quickFrames >= 30;
    }
    if (sleepToRate) std::this_thread::sleep_until(start + period);
  }

  FrameRenderer::Install(nullptr);
  renderer.reset();  // its GL objects go while the context is still there
  AudioDevice::Install(nullptr);
  window.Close();
  SDL_Quit();
  return loaded ? 0 : 1;
}
