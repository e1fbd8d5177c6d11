#pragma once
#include <memory>

namespace engine {

class Texture2D;

// What the frame loop's render stage calls. The GL backend installs one; a
// headless run has none and draws nothing.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  // Draws the scene as it stands (canvases, sprite renderers) and serves the
  // pending screenshot requests.
  virtual void RenderFrame() = 0;
  // A texture that is about to be drawn (a picture decoded ahead of its load):
  // the renderer may upload it over the next frames, so that its first drawing
  // does not pay for it whole. It keeps no hold on the texture.
  virtual void PrepareTexture(const std::shared_ptr<const Texture2D>& texture) { (void)texture; }

  // Installs the renderer the render stage calls (null: none). The caller keeps
  // ownership and uninstalls it before it goes away.
  static void Install(FrameRenderer* renderer);
  static FrameRenderer* Installed();
};

}  // namespace engine
