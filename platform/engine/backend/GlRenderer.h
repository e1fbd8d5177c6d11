#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/BuiltinShaders.h"
#include "engine/Math.h"

namespace engine {

class GlyphAtlas;
class Material;
class Shader;
class Texture2D;

// Which of the fixed shaders a draw goes through, resolved from its material.
enum class ShaderKind { Default, BlendHardware, BlendStates, BlendComputed };

struct BlendState {
  BlendOp op = BlendOp::Add;
  BlendFactor src = BlendFactor::SrcAlpha;
  BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
  BlendFactor srcAlpha = BlendFactor::One;
  BlendFactor dstAlpha = BlendFactor::OneMinusSrcAlpha;
  bool operator==(const BlendState&) const = default;
  // Leaves the destination as it is (a set that asks for no drawing).
  bool keepsDestination() const {
    return op == BlendOp::Add && src == BlendFactor::Zero && dst == BlendFactor::One;
  }
};

// A pixel rectangle of the frame, origin at the bottom left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The OpenGL 3.3 core drawing layer: textured, tinted quads in pixel
// coordinates, batched by texture and state, drawn into an offscreen frame
// that is then shown or read back. Needs a current GL context from Init to the
// end of its life.
class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders and makes the buffers; false (with a log line) on failure.
  bool Init();

  void BeginFrame(int width, int height, Color clear = Color::black());
  // Draws clip to this rectangle from now on (none: the whole frame).
  void SetClip(std::optional<PixelRect> clip);
  // A quad with corners bottom-left, top-left, top-right, bottom-right in
  // frame pixels and texture coordinates uv (0..1). A null texture draws white;
  // a null material draws with the default shader.
  void DrawQuad(const Texture2D* texture, const Vector2 corners[4], Rect uv, Color color, const Material* material);
  // The same with a texture the renderer made itself (glyph atlases).
  void DrawQuad(unsigned textureId, const Vector2 corners[4], Rect uv, Color color, const Material* material);
  // Draws everything queued since BeginFrame.
  void EndFrame();

  // Copies the frame onto the current window framebuffer, scaled to its size.
  void PresentTo(int width, int height);
  // The frame's pixels, RGBA rows from the bottom up.
  std::vector<std::uint8_t> ReadPixels() const;
  // Writes the frame as an opaque PNG; false (with a log line) on failure.
  bool SavePng(const std::string& path) const;

  int frameWidth() const { return width_; }
  int frameHeight() const { return height_; }
  // Draw calls and destination copies of the last EndFrame.
  int drawCalls() const { return drawCalls_; }
  int destinationCopies() const { return destCopies_; }
  // Whether the computed blend modes read the pixel they draw over directly
  // (framebuffer fetch) rather than a copy of the destination made before them.
  bool readsDestinationDirectly() const;
  // Copies the destination for the computed modes even where it could be read directly.
  void SetAlwaysCopyDestination(bool value) { forceCopies_ = value; }

  // The GL texture of an engine texture, uploaded again when it changed.
  unsigned TextureFor(const Texture2D& texture);
  // Uploads a texture not drawn yet a part at a time: its storage first, which
  // takes the texture's size from the budget, then at each call its next rows,
  // budgetBytes of them (at least one row), taken from the budget. True once
  // the texture is up whole; TextureFor uploads whatever is left.
  bool UploadAhead(const Texture2D& texture, std::size_t& budgetBytes);
  // The GL texture of a glyph atlas: white with the coverage as alpha.
  unsigned TextureFor(GlyphAtlas& atlas);

  // Colour output of the blend shaders for a source colour under a blend
  // state: straight when the state weighs by source alpha itself, otherwise
  // blended towards the colour that leaves the destination unchanged.
  struct SourceWeighting {
    bool straight = true;
    float identity = 0;
  };
  static SourceWeighting WeightingFor(const BlendState& state);

 private:
  struct Draw {
    unsigned texture;
    ShaderKind kind;
    BlendState blendA;
    std::optional<BlendState> blendB;
    float opacity;
    int mode;
    std::optional<PixelRect> clip;
    int firstQuad;
    int quadCount;
    Rect bounds;  // pixel bounds of the quads (destination copies)
    PixelRect area;  // the frame pixels it may touch: bounds within clip and frame
    PixelRect copy;  // the destination copied just before it (none: empty)
  };
  struct Gl;

  ShaderKind KindOf(const Material* material) const;
  void Queue(unsigned texture, const Vector2 corners[4], Rect uv, Color color, const Material* material);
  void Flush();
  // uStraight and uIdentity: the locations of those uniforms in the program in use.
  void Issue(const Draw& d, const BlendState& state, int uStraight, int uIdentity);
  PixelRect AreaOf(const Draw& d) const;
  // Decides where the computed drawings' destination copies go and how large
  // they are (none: the destination is read directly).
  void PlanCopies(bool none);
  void CopyDestination(const PixelRect& r);
  void EnsureFrame(int width, int height);

  std::unique_ptr<Gl> gl_;
  // Blend/Hardware, Blend/States, Blend/Computed.
  const Shader* blendShaders_[3];
  struct Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
  };
  std::vector<Vertex> vertices_;
  std::vector<Draw> draws_;
  std::optional<PixelRect> clip_;
  int width_ = 0, height_ = 0;
  int drawCalls_ = 0;
  int destCopies_ = 0;
  bool forceCopies_ = false;
  // Dropped when the renderer goes, so textures freed later skip their GL delete.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
