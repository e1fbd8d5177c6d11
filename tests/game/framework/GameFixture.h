#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/PlayerLoop.h"
#include "tests/support/GameReset.h"

namespace game::testing {

inline void ResetEverything() { testsupport::ResetGame(); }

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
