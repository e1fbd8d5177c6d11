/*
 * Turns queued mouse, key and wheel events into state that can be polled once per frame. The Queue
 * functions only append to one shared queue; BeginFrame replays it in arrival order, and the
 * getters then read the result. Codes are range-checked both when queued and when polled, which
 * lets the replay index its arrays directly.
 */
#include "engine/Input.h"

#include <array>
#include <vector>

namespace engine {
namespace {
constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

struct Event {
  enum Kind { Move, Button, Key, Scroll } kind;
  float x = 0, y = 0;
  int code = 0;
  bool down = false;
};

struct InputState {
  std::array<bool, kButtons> held{}, pressed{}, released{};
  std::array<bool, kKeys> keyHeld{}, keyPressed{}, keyReleased{};
  Vector3 mouse;
  Vector2 scroll;
  std::vector<Event> queue;
};
InputState& S() {
  static InputState s;
  return s;
}
bool ValidButton(int b) { return b >= 0 && b < kButtons; }
// None (0) is refused along with negative codes and those from Count up, so entry 0 of the key
// arrays is never set.
bool ValidKey(KeyCode k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeys; }
}  // namespace

bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().pressed[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().released[static_cast<std::size_t>(b)]; }
bool Input::GetKey(KeyCode k) { return ValidKey(k) && S().keyHeld[static_cast<std::size_t>(k)]; }
bool Input::GetKeyDown(KeyCode k) { return ValidKey(k) && S().keyPressed[static_cast<std::size_t>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return ValidKey(k) && S().keyReleased[static_cast<std::size_t>(k)]; }
Vector3 Input::mousePosition() { return S().mouse; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

void Input::QueueMouseMove(float x, float y) { S().queue.push_back({Event::Move, x, y, 0, false}); }
void Input::QueueMouseButton(int button, bool down) {
  if (ValidButton(button)) S().queue.push_back({Event::Button, 0, 0, button, down});
}
void Input::QueueKey(KeyCode key, bool down) {
  if (ValidKey(key)) S().queue.push_back({Event::Key, 0, 0, static_cast<int>(key), down});
}
void Input::QueueScroll(float dx, float dy) { S().queue.push_back({Event::Scroll, dx, dy, 0, false}); }

void Input::BeginFrame() {
  InputState& s = S();
  // Edge flags and scroll last one frame, so they are cleared before the replay; held states and
  // the mouse position carry over.
  s.pressed.fill(false);
  s.released.fill(false);
  s.keyPressed.fill(false);
  s.keyReleased.fill(false);
  s.scroll = {};
  for (const Event& e : s.queue) {
    const auto i = static_cast<std::size_t>(e.code);
    switch (e.kind) {
      case Event::Move:
        s.mouse = {e.x, e.y, 0};
        break;
      case Event::Button:
        // Edges come from comparing with held before it is overwritten: a repeated down sets
        // nothing new, and a down and up in one queue leave pressed and released both true with
        // held false.
        if (e.down && !s.held[i]) s.pressed[i] = true;
        if (!e.down && s.held[i]) s.released[i] = true;
        s.held[i] = e.down;
        break;
      case Event::Key:
        if (e.down && !s.keyHeld[i]) s.keyPressed[i] = true;
        if (!e.down && s.keyHeld[i]) s.keyReleased[i] = true;
        s.keyHeld[i] = e.down;
        break;
      case Event::Scroll:
        // Wheel events add up over the frame, while for mouse moves the last position wins.
        s.scroll += Vector2{e.x, e.y};
        break;
    }
  }
  s.queue.clear();
}

// Also drops events still queued, so they never reach a later BeginFrame.
void Input::Reset() { S() = {}; }

}  // namespace engine
