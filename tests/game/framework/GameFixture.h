#pragma once
#include <gtest/gtest.h>

#include <string>

#include "assets/YooAssets.h"
#include "engine/Application.h"
#include "engine/AudioDevice.h"
#include "engine/PlayerLoop.h"
#include "game/GameComponents.h"
#include "game/framework/GameFramework.h"
#include "game/framework/GameState.h"
#include "game/framework/ViewManager.h"
#include "game/services/AssetCache.h"
#include "game/services/AudioManager.h"
#include "game/services/SaveManager.h"
#include "tween/DOTween.h"

namespace game::testing {

// Every process-wide service of the game and the engine back at its start state.
inline void ResetEverything() {
  tween::DOTween::Reset();
  ViewManager::Reset();
  engine::ResetEngine();
  assets::YooAssets::Reset();
  AssetCache::Reset();
  GameState::Reset();
  GameFramework::Reset();
  AudioManager::Reset();
  SaveManager::Reset();
  engine::AudioDevice::Install(nullptr);
  RegisterGameComponents();
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEverything(); }
  void TearDown() override { ResetEverything(); }

  // Runs frames of 1/60 s.
  static void Frames(int n) { engine::PlayerLoop::Run(n, 1.0f / 60.0f); }
};

// The default package the build makes, beside the game executable.
inline std::string BuiltGameFolder() { return std::string(PUZZLE_BINARY_DIR) + "/apps"; }

}  // namespace game::testing
