#pragma once
#include <memory>

namespace engine {

// Something a coroutine waits on; the routine resumes once it stops waiting.
class YieldInstruction {
 public:
  virtual ~YieldInstruction() = default;
  virtual bool keepWaiting() const = 0;
};

// Waits the given number of seconds of engine time from its creation.
class WaitForSeconds final : public YieldInstruction {
 public:
  explicit WaitForSeconds(float seconds);
  bool keepWaiting() const override;

 private:
  float until_;
};

// A coroutine: a routine the engine steps once a frame. MoveNext runs to the
// next yield and answers false when the routine has ended. Current is what was
// yielded: null waits one frame, anything else until it stops waiting.
class IEnumerator {
 public:
  virtual ~IEnumerator() = default;
  virtual bool MoveNext() = 0;
  virtual YieldInstruction* Current() const = 0;
};

// A handle to a started coroutine.
struct Coroutine {
  int id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace engine
