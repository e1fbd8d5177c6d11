/*
 * Fixture for asset tests: global asset, cache and engine state is reset around the test body, a
 * test mounts its package on demand, and frames are stepped by hand at 1/60 s.
 */
#pragma once
#include <gtest/gtest.h>

#include "assets/YooAssets.h"
#include "engine/PlayerLoop.h"
#include "game/services/AssetCache.h"
#include "tests/support/TestPackage.h"

// A fresh scene, asset system and cache for every test.
class AssetServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }
  static void ResetAll() {
    assets::YooAssets::Reset();
    game::AssetCache::Reset();
    engine::ResetEngine();
  }
  static void Frame() { engine::PlayerLoop::Step(1.0f / 60.0f); }
  // Gives 0 until Mount has set package_.
  int Handles() const { return package_ ? package_->handleCount() : 0; }
  void Mount() { package_ = testsupport::MountDefault(pkg_); }

  testsupport::TestPackage pkg_;
  assets::ResourcePackage* package_ = nullptr;
};
