#include "engine/FrameRenderer.h"

#include "engine/PlayerLoop.h"

namespace engine {
namespace {
struct State {
  FrameRenderer* renderer = nullptr;
  bool hooked = false;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void FrameRenderer::Install(FrameRenderer* renderer) {
  S().renderer = renderer;
  if (S().hooked) return;
  S().hooked = true;
  PlayerLoop::AddHook(FrameStage::Render, [] {
    if (S().renderer) S().renderer->RenderFrame();
  });
}

FrameRenderer* FrameRenderer::Installed() { return S().renderer; }

}  // namespace engine
