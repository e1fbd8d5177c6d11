#pragma once
#include "engine/GameObject.h"

namespace game {

// The game's start-up and its per-frame fan-out to the open screens.
class GameFramework {
 public:
  // Engine time at the previous Tick; set when the framework is first used.
  static float lastTickTime;

  static void Init(engine::GameObject* uiRoot);
  static void SetupScreen(engine::GameObject* uiRoot);
  static void CreateViews();
  // Both first size the canvas, the layers and the open screens again when the window's
  // size has changed since the last sizing, as start-up did.
  static void Tick();
  static void FrameUpdate();
  static void SetPaused(bool paused);

  static void Reset();

 private:
  static void Touch();
};

}  // namespace game
