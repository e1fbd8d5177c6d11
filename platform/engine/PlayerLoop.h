#pragma once
#include <functional>

namespace engine {

// The stages of one frame, in order.
enum class FrameStage {
  Input,       // poll the window or the scripted input
  Events,      // deliver UI events
  Update,      // Start, then Update of every behaviour
  Coroutines,  // step running coroutines
  Tweens,      // advance tweens and sequences
  LateUpdate,
  Animation,   // advance animators, fire animation events
  Destroy,     // objects destroyed with Destroy go away
  Render,
  Count
};

// Runs frames. Layers above the engine (tweens, input, events, renderer)
// hook into their stage; the scene's own callbacks are built in.
class PlayerLoop {
 public:
  // One frame that lasted deltaTime seconds.
  static void Step(float deltaTime);
  // n frames of deltaTime each (headless runs and tests).
  static void Run(int frames, float deltaTime);

  // Adds a function to a stage; answers an id for RemoveHook. Hooks of one
  // stage run in the order added, after the stage's built-in work.
  static int AddHook(FrameStage stage, std::function<void()> hook);
  static void RemoveHook(int id);
  // Called by the window backend when the application loses or regains focus.
  static void ReportApplicationPause(bool paused);
};

// Brings the whole engine back to its start state: the scene is cleared, time,
// screen, application values and the random seed reset. Hooks stay.
void ResetEngine();

}  // namespace engine
