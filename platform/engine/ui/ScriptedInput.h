#pragma once
#include <map>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

// A script of mouse and keyboard input by frame number, for tests and headless
// runs. While it lives it feeds engine::Input through the same Queue* calls as
// the window backend, at the input stage of each frame: what is scheduled for
// frame n (as Time::frameCount() counts it) is visible to polling and to the UI
// events of frame n. Positions are window pixels, origin at the bottom left.
class ScriptedInput {
 public:
  ScriptedInput();
  ~ScriptedInput();
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  // The number of the next frame to run.
  static int NextFrame();

  ScriptedInput& MoveAt(int frame, Vector2 position);
  ScriptedInput& PressAt(int frame, int button = 0);
  ScriptedInput& ReleaseAt(int frame, int button = 0);
  ScriptedInput& KeyDownAt(int frame, KeyCode key);
  ScriptedInput& KeyUpAt(int frame, KeyCode key);
  // Down at frame, up at the frame after.
  ScriptedInput& KeyTapAt(int frame, KeyCode key);
  ScriptedInput& WheelAt(int frame, Vector2 delta);
  // Move to position and press at frame, release at the frame after.
  ScriptedInput& ClickAt(int frame, Vector2 position, int button = 0);
  // Press at from on frame, then move in equal steps to reach `to` at frame +
  // steps, release there one frame later. Answers the frame of the release.
  int DragAt(int frame, Vector2 from, Vector2 to, int steps, int button = 0);

  // Runs frames of the frame loop.
  static void Step(int frames = 1, float deltaTime = 1.0f / 60.0f);
  // Whether events are still scheduled.
  bool pending() const { return !script_.empty(); }

 private:
  struct Action {
    enum Kind { Move, Button, Key, Wheel } kind;
    Vector2 value;
    int code = 0;
    bool down = false;
  };
  ScriptedInput& Add(int frame, Action action);
  void Feed();

  std::map<int, std::vector<Action>> script_;
  int hook_ = 0;
};

}  // namespace engine
