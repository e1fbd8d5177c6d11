#pragma once

namespace engine {

// What the frame loop's render stage calls. The GL backend installs one; a
// headless run has none and draws nothing.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  // Draws the scene as it stands (canvases, sprite renderers) and serves the
  // pending screenshot requests.
  virtual void RenderFrame() = 0;

  // Installs the renderer the render stage calls (null: none). The caller keeps
  // ownership and uninstalls it before it goes away.
  static void Install(FrameRenderer* renderer);
  static FrameRenderer* Installed();
};

}  // namespace engine
