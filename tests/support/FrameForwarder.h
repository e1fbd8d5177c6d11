#pragma once
#include "engine/MonoBehaviour.h"
#include "game/framework/GameFramework.h"

namespace testsupport {

// Forwards the frame to the framework as the launcher does, without bringing a
// package up (the tests mount their own).
class FrameForwarder : public engine::MonoBehaviour {
 public:
  void Update() override { game::GameFramework::Tick(); }
  void LateUpdate() override { game::GameFramework::FrameUpdate(); }
};

}  // namespace testsupport
