#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/PlayerLoop.h"
#include "engine/Screen.h"
#include "engine/backend/SceneRenderer.h"
#include "engine/backend/SdlWindow.h"

// Rendering tests: one offscreen window and GL context for the whole binary,
// a fresh engine per test, frames read back as pixels.
class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Draws one frame of the scene at the given size and reads it back.
  void RenderScene(int width, int height);
  // The colour of a pixel of the last frame read back (origin bottom left).
  engine::Color Pixel(int x, int y) const;
  // Writes the last frame read back into the build folder (to look at).
  void SaveFrame(const std::string& name) const;

  static engine::SdlWindow* window_;
  static engine::SceneRenderer* renderer_;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

// Colours equal within a tolerance in 0..1 units.
::testing::AssertionResult ColorNear(const engine::Color& actual, const engine::Color& expected, float tolerance = 2.5f / 255);
