#include "engine/Time.h"

namespace engine {
namespace {
struct TimeState {
  double time = 0;
  float deltaTime = 0;
  int frameCount = 0;
};
TimeState& S() {
  static TimeState s;
  return s;
}
}  // namespace

float Time::time() { return static_cast<float>(S().time); }
float Time::deltaTime() { return S().deltaTime; }
int Time::frameCount() { return S().frameCount; }

void Time::BeginFrame(float deltaTime) {
  S().deltaTime = deltaTime;
  S().time += deltaTime;  // summed in double so long runs keep their precision
  ++S().frameCount;
}

void Time::Reset() { S() = {}; }

}  // namespace engine
