#pragma once
#include "engine/Math.h"

namespace engine {

// Key codes with the engine's numbering: letters and digits are their lower-case
// ASCII codes.
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
  F11 = 292,
  Count = 512
};

// Polled input, as of the current frame. Whatever feeds it (the window or a
// test script) queues events between frames; the frame loop applies them at the
// start of each frame, so "down this frame" means "went down since the last frame".
class Input {
 public:
  // Mouse buttons: 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Window pixels, origin at the bottom-left corner.
  static Vector3 mousePosition();
  // Wheel movement this frame (y positive away from the user).
  static Vector2 mouseScrollDelta();

  // Feeding (window backend, scripted input). Positions in window pixels, bottom-left origin.
  static void QueueMouseMove(float x, float y);
  static void QueueMouseButton(int button, bool down);
  static void QueueKey(KeyCode key, bool down);
  static void QueueScroll(float dx, float dy);

  // Frame loop: applies the queued events (called at the input stage).
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine
