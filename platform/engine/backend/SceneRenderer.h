#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/FrameRenderer.h"
#include "engine/Math.h"
#include "engine/backend/GlRenderer.h"
#include "engine/backend/TextLayout.h"

namespace engine {

class Font;
class Graphic;
class Shadow;
class Image;
class SpriteRenderer;
class Text;
class Transform;
struct Matrix4x4;

// Draws the scene each frame: sprite renderers in world space first (by
// sorting order, then scene order), then every active canvas by sorting order.
// Serves screenshot requests once the frame is drawn.
class SceneRenderer final : public FrameRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer() override;

  // Needs the window's GL context to be current.
  bool Init();
  void RenderFrame() override;
  // Uploaded after the frames' drawing, UploadAheadBytes a frame, oldest first.
  void PrepareTexture(const std::shared_ptr<const Texture2D>& texture) override;
  static constexpr std::size_t UploadAheadBytes = std::size_t{8} << 20;

  // The world view of sprite renderers: the point at the window centre and
  // the half height of the view in world units.
  void SetWorldView(Vector2 center, float orthographicSize);
  // The font of texts that have none (the package's DejaVu Sans).
  void SetDefaultFont(std::shared_ptr<Font> font) { defaultFont_ = std::move(font); }
  // Reads the default font from a TrueType file; false (with a log line) when it cannot.
  bool LoadDefaultFont(const std::string& path);
  // Copy the frame to the window after drawing (off for offscreen use).
  void SetPresentToWindow(bool value) { present_ = value; }
  Color clearColor = Color::black();

  GlRenderer& gl() { return gl_; }

 private:
  void DrawSprite(const SpriteRenderer& sr);
  void GatherSprites(const Transform& t);
  void DrawTree(const Transform& t, const Matrix4x4& toScreen, std::optional<Rect> clip);
  // The graphic with the shadows of its object (none given: found on the object).
  void DrawGraphic(const Graphic& g, const Matrix4x4& toScreen, const std::optional<Rect>& clip,
                   std::span<const Shadow* const> shadows);
  // Draws the graphic's quads through m, offset in its local units and in a colour.
  void DrawImage(const Image& image, const Matrix4x4& m, Vector2 offset, Color color);
  void DrawText(const Text& text, const Matrix4x4& m, Vector2 offset, Color color);
  Font* FontOf(const Text& text) const;

  GlRenderer gl_;
  Vector2 worldCenter_;
  float orthographicSize_ = 5;
  bool present_ = true;
  std::shared_ptr<Font> defaultFont_;
  // Kept between frames so that drawing a steady scene needs no new memory.
  struct SpriteDraw {
    const SpriteRenderer* renderer;
    int sceneOrder;
  };
  std::vector<const SpriteRenderer*> spriteRenderers_;
  std::uint64_t spritesVersion_ = 0;
  std::vector<SpriteDraw> spriteDraws_;
  TextLayout measureScratch_;
  std::vector<std::weak_ptr<const Texture2D>> uploadAhead_;
};

}  // namespace engine
