#pragma once
#include <functional>

namespace engine {

// The stages of one frame, in order.
enum class FrameStage {
  Input,       // poll the window or the scripted input
  Events,      // the event system delivers UI events
  Update,      // Start, then Update of every behaviour
  Coroutines,  // step running coroutines
  Tweens,      // advance tweens and sequences
  LateUpdate,
  Animation,   // advance animators, fire animation events
  Destroy,     // objects destroyed with Destroy go away
  Layout,      // root canvases take the window's size and scale, then layout groups place their children
  Render,      // the installed frame renderer draws
  Count
};

// Runs frames. The scene's callbacks, the UI stages and the renderer are called by the loop
// itself in the order above; other layers (tweens, the window, the asset system) hook into
// their stage. A fault in any callback or hook is logged and ends only that call.
class PlayerLoop {
 public:
  // One frame that lasted deltaTime seconds.
  static void Step(float deltaTime);
  // n frames of deltaTime each (headless runs and tests).
  static void Run(int frames, float deltaTime);

  // Adds a function to a stage; answers an id for RemoveHook. Hooks of one stage run in the
  // order added, after the stage's built-in work; a hook added or removed while its stage runs
  // takes effect from the next frame. The name (a text that outlives the hook) is what a
  // fault's log line calls it.
  static int AddHook(FrameStage stage, std::function<void()> hook, const char* name = "frame hook");
  static void RemoveHook(int id);
  // Called by the window backend when the application loses or regains focus.
  static void ReportApplicationPause(bool paused);
};

// Brings the whole engine back to its start state: the scene is cleared, time,
// screen, application values and the random seed reset. Hooks stay.
void ResetEngine();

}  // namespace engine
