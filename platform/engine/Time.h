#pragma once

namespace engine {

// Engine time. Advanced by the frame loop: each frame adds its frame time.
class Time {
 public:
  static float time();       // seconds since start, at the beginning of this frame
  static float deltaTime();  // the current frame's time
  static int frameCount();
  // Engine use and tests.
  static void BeginFrame(float deltaTime);
  static void Reset();
};

}  // namespace engine
