#pragma once
#include <gtest/gtest.h>

#include "engine/PlayerLoop.h"
#include "tween/DOTween.h"

// Every tween test starts from an empty scene, zero time and no tweens.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngine();
    tween::DOTween::Reset();
  }
  void TearDown() override {
    tween::DOTween::Reset();
    engine::ResetEngine();
  }
};
