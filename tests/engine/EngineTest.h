#pragma once
#include <gtest/gtest.h>

#include "engine/PlayerLoop.h"

// Every engine test starts from an empty scene and zero time.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ResetEngine(); }
  void TearDown() override { engine::ResetEngine(); }
};
