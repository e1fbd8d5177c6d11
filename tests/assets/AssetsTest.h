#pragma once
#include <gtest/gtest.h>

#include "assets/YooAssets.h"
#include "engine/PlayerLoop.h"
#include "tests/support/TestPackage.h"

// Every test starts with an empty scene and the asset system torn down.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngine();
    assets::YooAssets::Reset();
  }
  void TearDown() override {
    assets::YooAssets::Reset();
    engine::ResetEngine();
  }
  static void Frame() { engine::PlayerLoop::Step(1.0f / 60.0f); }
};
