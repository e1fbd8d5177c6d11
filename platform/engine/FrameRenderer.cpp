/*
 * Holds the one process-wide renderer pointer, null until installed; Install overwrites it without
 * deleting the old renderer.
 */
#include "engine/FrameRenderer.h"

namespace engine {
namespace {
FrameRenderer*& Current() {
  static FrameRenderer* renderer = nullptr;
  return renderer;
}
}  // namespace

void FrameRenderer::Install(FrameRenderer* renderer) { Current() = renderer; }

FrameRenderer* FrameRenderer::Installed() { return Current(); }

}  // namespace engine
