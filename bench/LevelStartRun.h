// A player's level start on the default package, driven as the game runs it:
// boot to the main menu, open level select, select the level's slot, press Play,
// then frames paced at 60 Hz with the real time since the previous frame as dt
// (the game's own loop), until the curtain is gone. The mixer plays on SDL's
// dummy driver; whatever renderer is installed draws every frame.
#pragma once
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/AudioDevice.h"
#include "engine/PlayerLoop.h"
#include "engine/backend/MixerAudioDevice.h"
#include "game/GameBoot.h"
#include "game/GameConstants.h"
#include "game/framework/GameState.h"
#include "game/framework/ViewManager.h"
#include "game/screens/LevelSelectView.h"
#include "game/services/AudioManager.h"
#include "tests/support/GameReset.h"

namespace benchsupport {

struct LevelStartFigures {
  bool started = false;       // the board opened on the level
  bool musicChanged = false;  // and plays the level's track, not the menu's
  double openingFrame = 0;    // ms, the frame in which the board opened
  double longestFrame = 0;    // ms, the longest from the Play frame to the curtain gone
  double longestAfter = 0;    // ms, the longest of the 60 frames after that
  int frames = 0;             // frames from the Play frame to the curtain gone
};

// afterFrame runs after every frame inside its timing (a glFinish, for a renderer).
inline LevelStartFigures RunLevelStart(const std::string& key, const std::function<void()>& afterFrame = {}) {
  using Clock = std::chrono::steady_clock;
  using Ms = std::chrono::duration<double, std::milli>;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  LevelStartFigures f;
  testsupport::ResetGame();
  auto mixer = std::make_unique<engine::MixerAudioDevice>();
  if (!mixer->Open()) return f;
  engine::AudioDevice::Install(std::move(mixer));
  engine::Application::SetDataPath(std::string(PUZZLE_BINARY_DIR) + "/apps");
  if (!game::LoadGameScene(game::DefaultSceneFile())) return f;

  auto last = Clock::now();
  // One paced frame; before runs inside its timing (the click of a frame). Answers its ms.
  auto frame = [&](const std::function<void()>& before) {
    const auto start = Clock::now();
    const float dt = static_cast<float>(std::min(0.1, std::chrono::duration<double>(start - last).count()));
    last = start;
    if (before) before();
    engine::PlayerLoop::Step(dt);
    if (afterFrame) afterFrame();
    const double ms = Ms(Clock::now() - start).count();
    std::this_thread::sleep_until(start + period);
    return ms;
  };
  for (int i = 0; i < 10; ++i) frame({});
  game::ViewManager::Open(game::GameConstants::LevelSelectViewName);
  for (int i = 0; i < 80; ++i) frame({});  // through the main menu's curtain; the menu music plays
  auto* select = game::ViewManager::GetView<game::LevelSelectView>();
  const game::ViewBase* board = game::ViewManager::Find(game::GameConstants::BoardViewName);
  const game::ViewBase* curtain = game::ViewManager::Find(game::GameConstants::TransitionViewName);
  if (!select || !board || !curtain || curtain->isOpen) return f;
  game::LevelSlot* slot = nullptr;
  for (const auto& s : select->slots) {
    if (s->definition && s->definition->levelKey == key) slot = s.get();
  }
  if (!slot) return f;
  select->Select(slot, false);
  for (int i = 0; i < 5; ++i) frame({});  // the preview's music starts; the level's track is back to the menu's below
  game::AudioManager::PlayMusic(game::GameConstants::MenuMusic);

  bool played = false;
  while (f.frames < 600) {
    const bool wasOpen = board->isOpen;
    const double ms = frame([&] {
      if (!played) select->OnPlayClicked();
      played = true;
    });
    ++f.frames;
    f.longestFrame = std::max(f.longestFrame, ms);
    if (!wasOpen && board->isOpen) f.openingFrame = ms;
    if (board->isOpen && !curtain->isOpen) break;
  }
  f.started = board->isOpen && !curtain->isOpen;
  for (int i = 0; i < 60; ++i) f.longestAfter = std::max(f.longestAfter, frame({}));
  f.musicChanged = game::AudioManager::music && game::AudioManager::music->clipName ==
                                                     std::string(game::GameConstants::LevelMusicPrefix) + key;
  engine::AudioDevice::Install(nullptr);
  return f;
}

}  // namespace benchsupport
