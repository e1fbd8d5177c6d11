/*
 * Collects textured quads during a frame, then draws them in order with OpenGL into an off-screen
 * texture that can be shown in a window or read back. Init must succeed with a GL context current
 * before anything is drawn. BeginFrame then sizes and clears the target, the DrawQuad calls turn
 * their material into blend settings and append vertices and batches to vertices_ and draws_, and
 * EndFrame sends both to the GPU through Flush. Modes that need the colour beneath either read it
 * in the shader or sample a copy of the frame, which PlanCopies schedules before the first batch
 * is issued.
 */
#include "engine/backend/GlRenderer.h"

#include <SDL2/SDL_video.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Debug.h"
#include "engine/Material.h"
#include "engine/Texture2D.h"
#include "engine/backend/GlBlendShaders.h"
#include "engine/backend/GlShaders.h"
#include "engine/backend/GlyphAtlas.h"

namespace engine {
namespace {
GLenum GlOp(BlendOp op) {
  switch (op) {
    case BlendOp::Subtract: return GL_FUNC_SUBTRACT;
    case BlendOp::ReverseSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case BlendOp::Min: return GL_MIN;
    case BlendOp::Max: return GL_MAX;
    default: return GL_FUNC_ADD;
  }
}

GLenum GlFactor(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
  }
  // Reached only by a value outside the enumerators, which a cast from a number could produce.
  return GL_ONE;
}

// Material properties are floats, so the enum value is rounded rather than truncated: 2.6 gives 3.
// Anything that rounds outside 0 to 4 becomes Add, so the cast cannot yield a value GlOp has no
// answer for.
BlendOp OpFrom(float v) {
  const int i = static_cast<int>(std::lround(v));
  return i >= 0 && i <= 4 ? static_cast<BlendOp>(i) : BlendOp::Add;
}
// Rounds in the same way as OpFrom, but accepts 0 to 10 and answers One for the rest.
BlendFactor FactorFrom(float v) {
  const int i = static_cast<int>(std::lround(v));
  return i >= 0 && i <= 10 ? static_cast<BlendFactor>(i) : BlendFactor::One;
}

// The material properties of the blend shaders, by id.
struct BlendIds {
  // The initialiser in Ids() is positional, so the order of these fields must match the order of
  // its lookups.
  int mode, enabled, opacity;
  int opA, srcA, dstA, srcA2, dstA2;
  int opB, srcB, dstB, srcB2, dstB2;
};
const BlendIds& Ids() {
  namespace P = BlendShaderProperties;
  // Filled at the first call and kept, so the names are looked up once and not for every quad.
  static const BlendIds ids{
      Shader::PropertyToID(P::Mode),     Shader::PropertyToID(P::Enabled),   Shader::PropertyToID(P::Opacity),
      Shader::PropertyToID(P::BlendOpA), Shader::PropertyToID(P::SrcBlendA), Shader::PropertyToID(P::DstBlendA),
      Shader::PropertyToID(P::SrcBlendA2), Shader::PropertyToID(P::DstBlendA2), Shader::PropertyToID(P::BlendOpB),
      Shader::PropertyToID(P::SrcBlendB), Shader::PropertyToID(P::DstBlendB), Shader::PropertyToID(P::SrcBlendB2),
      Shader::PropertyToID(P::DstBlendB2)};
  return ids;
}

float Prop(const Material& m, int id, float fallback) { return m.HasFloat(id) ? m.GetFloat(id) : fallback; }

// Each of the five settings falls back on its own: a material that sets only the source factor
// keeps the other four from fallback. The fallback passes through float and back, so its values
// must lie in the ranges OpFrom and FactorFrom accept.
BlendState ReadBlend(const Material& m, int op, int src, int dst, int srcA, int dstA, BlendState fallback) {
  BlendState s;
  s.op = OpFrom(Prop(m, op, static_cast<float>(fallback.op)));
  s.src = FactorFrom(Prop(m, src, static_cast<float>(fallback.src)));
  s.dst = FactorFrom(Prop(m, dst, static_cast<float>(fallback.dst)));
  s.srcAlpha = FactorFrom(Prop(m, srcA, static_cast<float>(fallback.srcAlpha)));
  s.dstAlpha = FactorFrom(Prop(m, dstA, static_cast<float>(fallback.dstAlpha)));
  return s;
}

// A colour channel as a byte: the same as std::lround(Clamp01(v) * 255), without a
// libm call per channel (the scaled value plus one half is exact in double).
std::uint8_t ColorByte(float v) {
  if (!(v > 0)) return 0;  // NaN included
  // 0.5 scales to 127.5, becomes 128.0 with the half added and is stored as 128; 1 and anything
  // above give 255.5, cut to 255.
  return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(std::min(v, 1.0f) * 255.0f) + 0.5));
}

bool ComputedMode(int mode) { return IsComputedBlendMode(mode); }

bool Empty(const PixelRect& r) { return r.width <= 0 || r.height <= 0; }
// The right and top edges are exclusive, so rectangles that merely touch do not overlap: x 0 to 10
// and x 10 to 20 share no pixel. An empty rectangle overlaps nothing.
bool Overlap(const PixelRect& a, const PixelRect& b) {
  return !Empty(a) && !Empty(b) && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}
// The smallest rectangle holding both, gap included: {0, 0, 10, 10} and {20, 0, 10, 10} give {0,
// 0, 30, 10}. An empty side is ignored; otherwise a default rectangle would stretch the result to
// the origin.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0, std::max(a.y + a.height, b.y + b.height) - y0};
}
// How far back a drawing looks for a copy it can share (bounds the planning work).
constexpr std::size_t kShareWindow = 256;

// GLSL wants #version ahead of any other code, so the prologue goes in as the first of two source
// strings. This lets one fragment text be built in several variants. Returns 0 after logging when
// compilation fails.
GLuint Compile(GLenum type, const char* src, const char* prologue = nullptr) {
  GLuint s = glCreateShader(type);
  const char* parts[2] = {prologue, src};
  if (prologue) {
    glShaderSource(s, 2, parts, nullptr);
  } else {
    glShaderSource(s, 1, &src, nullptr);
  }
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Debug::LogError(std::string("Shader does not compile: ") + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// What Texture2D::rendererData holds.
struct GpuTexture {
  GLuint id = 0;
  // The texture version this storage was made for; a different number on the texture makes the
  // uploaded rows stale.
  std::uint64_t version = 0;
  int rows = 0;  // rows of that version uploaded, from the bottom (a texture may go up in slices)
  std::weak_ptr<int> alive;
  ~GpuTexture() {
    // A texture can outlive the renderer or the context. Its GL name is deleted only while the
    // renderer's token lives and a context is current, since the name means nothing otherwise.
    if (id && !alive.expired() && SDL_GL_GetCurrentContext()) glDeleteTextures(1, &id);
  }
};

struct Program {
  // GL ignores a uniform set at location -1, so code may set a uniform that a given program does
  // not have.
  GLuint id = 0;
  GLint uFrame = -1, uTex = -1, uDest = -1, uKind = -1, uMode = -1, uOpacity = -1, uStraight = -1, uIdentity = -1,
        uSeed = -1;
};

// When linking fails, p.id keeps the failed program, so the caller has to delete it before using p
// again.
bool Link(const char* fragment, Program& p, const char* prologue = nullptr) {
  GLuint vs = Compile(GL_VERTEX_SHADER, glsl::kVertex);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, prologue);
  if (!vs || !fs) return false;
  p.id = glCreateProgram();
  glAttachShader(p.id, vs);
  glAttachShader(p.id, fs);
  glLinkProgram(p.id);
  // The shaders are still attached, so GL only marks them here and frees them together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    Debug::LogError("Shader program does not link");
    return false;
  }
  p.uFrame = glGetUniformLocation(p.id, "uFrame");
  p.uTex = glGetUniformLocation(p.id, "uTex");
  p.uDest = glGetUniformLocation(p.id, "uDest");
  p.uKind = glGetUniformLocation(p.id, "uKind");
  p.uMode = glGetUniformLocation(p.id, "uMode");
  p.uOpacity = glGetUniformLocation(p.id, "uOpacity");
  p.uStraight = glGetUniformLocation(p.id, "uStraight");
  p.uIdentity = glGetUniformLocation(p.id, "uIdentity");
  p.uSeed = glGetUniformLocation(p.id, "uSeed");
  // Uniform values stay with the program, so the seed is set once here. glUniform acts on the
  // program in use, hence the glUseProgram first.
  if (p.uSeed >= 0) {
    glUseProgram(p.id);
    glUniform1ui(p.uSeed, glsl::kDissolveSeed);
  }
  return true;
}
}  // namespace

struct GlRenderer::Gl {
  // blend also computes modes from a copied destination; fetch, where the GPU
  // has framebuffer fetch, computes them from the pixel drawn over.
  Program plain, blend, fetch;
  // The vertex array records the attribute layout and the index buffer binding, so Flush only has
  // to bind vao to get both back.
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLuint white = 0;
  GLuint frameFbo = 0, frameTex = 0;
  // Holds the copied destination. It is separate from frameTex because sampling a texture while
  // drawing into it gives undefined results.
  GLuint destTex = 0;
  // How many quads the index buffer covers at present; it only grows.
  int indexQuads = 0;
  ~Gl() {
    // GL ignores the name 0 in the delete calls below, so an object that Init left half filled can
    // be destroyed too.
    if (!SDL_GL_GetCurrentContext()) return;  // the context went first: its objects went with it
    glDeleteProgram(plain.id);
    glDeleteProgram(blend.id);
    if (fetch.id) glDeleteProgram(fetch.id);
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteTextures(1, &white);
    glDeleteFramebuffers(1, &frameFbo);
    glDeleteTextures(1, &frameTex);
    glDeleteTextures(1, &destTex);
  }
};

// Shader::Find answers the one object of each name for the whole run, so the blend
// shaders are found once here and a drawing compares its material's shader by address.
GlRenderer::GlRenderer()
    : blendShaders_{Shader::Find(BuiltinShaders::BlendHardware).get(), Shader::Find(BuiltinShaders::BlendStates).get(),
                    Shader::Find(BuiltinShaders::BlendComputed).get()} {}

ShaderKind GlRenderer::KindOf(const Material* m) const {
  // A missing material or shader is settled first, so a null pointer can never match a null entry
  // in blendShaders_.
  const Shader* s = m ? m->shader.get() : nullptr;
  if (!s) return ShaderKind::Default;
  if (s == blendShaders_[0]) return ShaderKind::BlendHardware;
  if (s == blendShaders_[1]) return ShaderKind::BlendStates;
  if (s == blendShaders_[2]) return ShaderKind::BlendComputed;
  return ShaderKind::Default;
}

GlRenderer::~GlRenderer() {
  // Expires the weak pointers kept by every GpuTexture. Textures that live on then leave their old
  // GL names alone, and StorageFor makes new ones if another renderer draws them.
  alive_.reset();
  gl_.reset();
}

// Calling it again after success does nothing. gl_ is set only at the very end, so after a failure
// it stays null and the drawing methods return without touching GL.
bool GlRenderer::Init() {
  if (gl_) return true;
  auto g = std::make_unique<Gl>();
  if (!Link(glsl::kPlainFragment, g->plain) || !Link(glsl::kBlendFragment, g->blend, glsl::kPlainPrologue)) return false;
  if (epoxy_has_gl_extension("GL_EXT_shader_framebuffer_fetch")) {
    // Optional: without it the computed modes read copies of the destination.
    LogCapture quiet;
    if (!Link(glsl::kBlendFragment, g->fetch, glsl::kFetchPrologue)) {
      if (g->fetch.id) glDeleteProgram(g->fetch.id);
      // An id of 0 is how the rest of the code knows that there is no fetch program.
      g->fetch = {};
    }
  }

  glGenVertexArrays(1, &g->vao);
  glBindVertexArray(g->vao);
  glGenBuffers(1, &g->vbo);
  glGenBuffers(1, &g->ibo);
  glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
  // This binding is stored in the vertex array bound above, so the order matters. The
  // GL_ARRAY_BUFFER binding is not; it is captured by each glVertexAttribPointer call instead.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  // Normalised bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));

  // Stands in for a missing texture: multiplied by white, the vertex colour comes through
  // unchanged, so untextured quads need no program of their own.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &g->white);
  glBindTexture(GL_TEXTURE_2D, g->white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps. Without this setting a texture with only level 0
  // is incomplete and cannot be sampled properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl_ = std::move(g);
  return true;
}

void GlRenderer::EnsureFrame(int width, int height) {
  // Nothing is reallocated while the size stays the same. When it changes, the texture names are
  // kept and only their storage is replaced.
  if (width == width_ && height == height_ && gl_->frameFbo) return;
  width_ = width;
  height_ = height;
  auto makeTex = [&](GLuint& tex) {
    if (!tex) glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  };
  makeTex(gl_->frameTex);
  // Same size as the frame, so a pixel has the same coordinates in the copy as in the frame.
  makeTex(gl_->destTex);
  if (!gl_->frameFbo) glGenFramebuffers(1, &gl_->frameFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, gl_->frameFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl_->frameTex, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Debug::LogError("The frame buffer is incomplete");
}

void GlRenderer::BeginFrame(int width, int height, Color clear) {
  if (!gl_) return;
  // A window of zero size still gets a 1 by 1 target, as an empty texture would leave the frame
  // buffer incomplete.
  EnsureFrame(std::max(1, width), std::max(1, height));
  glBindFramebuffer(GL_FRAMEBUFFER, gl_->frameFbo);
  glViewport(0, 0, width_, height_);
  // glClear obeys the scissor test, so a rectangle left enabled would leave the rest of the old
  // frame standing.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT);
  vertices_.clear();
  draws_.clear();
  clip_.reset();
  drawCalls_ = 0;
  destCopies_ = 0;
}

// Applies to quads queued from now on, because Queue stores the clip with each drawing. BeginFrame
// removes it.
void GlRenderer::SetClip(std::optional<PixelRect> clip) { clip_ = clip; }

namespace {
// The texture's GL object with storage for its current version; made again at
// every change. Pixels that do not fill the texture leave nothing to upload.
GpuTexture& StorageFor(const Texture2D& texture, const std::shared_ptr<int>& alive) {
  auto* gpu = static_cast<GpuTexture*>(texture.rendererData.get());
  if (gpu && gpu->version == texture.version() && !gpu->alive.expired()) return *gpu;
  // A new GL name is needed only if there is none or its renderer is gone. After a mere change of
  // version the old name is kept and given new storage below.
  if (!gpu || gpu->alive.expired()) {
    auto fresh = std::make_shared<GpuTexture>();
    fresh->alive = alive;
    glGenTextures(1, &fresh->id);
    gpu = fresh.get();
    // The texture owns the GPU object from here on. The raw pointer was taken before the move,
    // which leaves fresh empty.
    const_cast<Texture2D&>(texture).rendererData = std::move(fresh);
  }
  glBindTexture(GL_TEXTURE_2D, gpu->id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  const GLint filter = texture.filterMode == Texture2D::FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gpu->version = texture.version();
  const bool complete = texture.rawData().size() >= static_cast<std::size_t>(texture.width()) * texture.height() * 4;
  // Claiming that all rows are up keeps UploadRows from reading past the end of a short pixel
  // buffer: a 4 by 4 texture needs 64 bytes, and with fewer nothing is read.
  gpu->rows = complete ? 0 : texture.height();
  return *gpu;
}

// Uploads the rows below upTo that are not up yet.
void UploadRows(const Texture2D& texture, GpuTexture& gpu, int upTo) {
  if (upTo <= gpu.rows) return;
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const std::size_t row = static_cast<std::size_t>(texture.width()) * 4;
  // With a width of 100, 30 rows up and upTo 50, this sends 20 rows starting at byte 400 * 30 =
  // 12000. upTo must not exceed the texture's height.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, gpu.rows, texture.width(), upTo - gpu.rows, GL_RGBA, GL_UNSIGNED_BYTE,
                  texture.rawData().data() + row * static_cast<std::size_t>(gpu.rows));
  gpu.rows = upTo;
}
}  // namespace

unsigned GlRenderer::TextureFor(const Texture2D& texture) {
  GpuTexture& gpu = StorageFor(texture, alive_);
  // Completes whatever UploadAhead has left over, so a texture is whole by the time it is queued.
  UploadRows(texture, gpu, texture.height());
  return gpu.id;
}

bool GlRenderer::UploadAhead(const Texture2D& texture, std::size_t& budgetBytes) {
  // True means nothing is left to upload; without GL a caller that waits for the upload is not
  // held up.
  if (!gl_) return true;
  const std::size_t row = static_cast<std::size_t>(texture.width()) * 4;
  // Must be read before StorageFor, which brings the version up to date and so hides that the
  // storage is new.
  const auto* had = static_cast<const GpuTexture*>(texture.rendererData.get());
  const bool fresh = !had || had->version != texture.version() || had->alive.expired();
  GpuTexture& gpu = StorageFor(texture, alive_);
  if (fresh) {
    // Making the storage costs more than filling it (a driver may clear it): it is paid for whole.
    budgetBytes -= std::min(budgetBytes, row * static_cast<std::size_t>(texture.height()));
    return gpu.rows >= texture.height();
  }
  const std::size_t left = static_cast<std::size_t>(texture.height() - gpu.rows);
  // At least one row goes up even with no budget left, so repeated calls always finish. With rows
  // of 1024 bytes and a budget of 10000, 9 rows are sent and 784 bytes remain.
  const std::size_t rows = std::min(left, std::max<std::size_t>(1, budgetBytes / std::max<std::size_t>(1, row)));
  UploadRows(texture, gpu, gpu.rows + static_cast<int>(rows));
  // The budget is unsigned; taking off no more than it holds stops it from wrapping round to a
  // huge value.
  budgetBytes -= std::min(budgetBytes, row * rows);
  return gpu.rows >= texture.height();
}

unsigned GlRenderer::TextureFor(GlyphAtlas& atlas) {
  auto* gpu = static_cast<GpuTexture*>(atlas.gpu.get());
  if (gpu && !atlas.dirty() && !gpu->alive.expired()) return gpu->id;
  if (!gpu || gpu->alive.expired()) {
    auto fresh = std::make_shared<GpuTexture>();
    fresh->alive = alive_;
    glGenTextures(1, &fresh->id);
    gpu = fresh.get();
    atlas.gpu = std::move(fresh);
  }
  glBindTexture(GL_TEXTURE_2D, gpu->id);
  // Rows have one byte per pixel, so their length need not be a multiple of 4. The default
  // alignment of 4 would then skew the glyphs.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.atlasWidth(), atlas.atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.pixels().data());
  // The single channel is coverage: sampling gives white with red as alpha, so a byte of 255 reads
  // as (1, 1, 1, 1) and 0 as (1, 1, 1, 0). The vertex colour then tints the glyph.
  const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  atlas.MarkUploaded();
  return gpu->id;
}

void GlRenderer::DrawQuad(const Texture2D* texture, const Vector2 corners[4], Rect uv, Color color,
                          const Material* material) {
  if (!gl_) return;
  // The queue keeps only the GL name. The texture must therefore live until EndFrame, and a change
  // uploaded before then shows in quads queued earlier.
  Queue(texture ? TextureFor(*texture) : gl_->white, corners, uv, color, material);
}

void GlRenderer::DrawQuad(unsigned textureId, const Vector2 corners[4], Rect uv, Color color,
                          const Material* material) {
  if (!gl_) return;
  Queue(textureId ? textureId : gl_->white, corners, uv, color, material);
}

void GlRenderer::Queue(unsigned texture, const Vector2 corners[4], Rect uv, Color color, const Material* material) {
  Draw d{};
  d.texture = texture;
  d.kind = KindOf(material);
  d.opacity = 1;
  d.mode = 1;
  d.clip = clip_;
  if (d.kind != ShaderKind::Default) {
    const BlendIds& id = Ids();
    // Returns before any vertex is added, so the quads in vertices_ still match the ranges in
    // draws_.
    if (Prop(*material, id.enabled, 1) == 0) return;  // a hidden effect leaves the frame alone
    d.opacity = Prop(*material, id.opacity, 1);
    d.mode = static_cast<int>(std::lround(Prop(*material, id.mode, 1)));
    d.blendA = ReadBlend(*material, id.opA, id.srcA, id.dstA, id.srcA2, id.dstA2, BlendState{});
    if (d.kind == ShaderKind::BlendStates) {
      // Add with source Zero and destination One yields the destination unchanged. A material that
      // sets none of the second state's properties therefore gets no second drawing.
      const BlendState keep{BlendOp::Add, BlendFactor::Zero, BlendFactor::One, BlendFactor::Zero, BlendFactor::One};
      BlendState b = ReadBlend(*material, id.opB, id.srcB, id.dstB, id.srcB2, id.dstB2, keep);
      if (!b.keepsDestination()) d.blendB = b;
    }
  }
  // The corners may belong to a rotated or mirrored quad, so the bounds come from all four and not
  // from two opposite ones.
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, corners[i].x);
    maxX = std::max(maxX, corners[i].x);
    minY = std::min(minY, corners[i].y);
    maxY = std::max(maxY, corners[i].y);
  }
  d.bounds = {minX, minY, maxX - minX, maxY - minY};

  const std::uint8_t r = ColorByte(color.r), g = ColorByte(color.g), b = ColorByte(color.b), a = ColorByte(color.a);
  // Fixes the corner order callers must use: corners[0] takes the minimum of uv, corners[1] has
  // yMax, corners[2] is opposite the first and corners[3] has xMax with yMin.
  const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
  const int quad = static_cast<int>(vertices_.size() / 4);
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, r, g, b, a});

  // Two drawings, or a drawing that reads what lies beneath, keep their own draw call.
  const bool alone = d.blendB.has_value() || (d.kind == ShaderKind::BlendComputed && ComputedMode(d.mode));
  // Merging such drawings would change the picture. A batch with two states would draw all its
  // quads with the first and then all with the second, and a computed quad would miss the quads
  // before it in its own batch.
  if (!draws_.empty() && !alone) {
    Draw& last = draws_.back();
    const bool lastAlone = last.blendB.has_value() || (last.kind == ShaderKind::BlendComputed && ComputedMode(last.mode));
    // Only the latest batch is a candidate, because joining an older one would change the painting
    // order. Every setting that Flush applies per batch must be compared here.
    if (!lastAlone && last.texture == d.texture && last.kind == d.kind && last.blendA == d.blendA &&
        last.opacity == d.opacity && last.mode == d.mode && last.clip == d.clip) {
      // The new vertices already lie directly behind those of this batch, so raising the count is
      // enough to include them.
      ++last.quadCount;
      const float x0 = std::min(last.bounds.xMin(), minX), y0 = std::min(last.bounds.yMin(), minY);
      last.bounds = {x0, y0, std::max(last.bounds.xMax(), maxX) - x0, std::max(last.bounds.yMax(), maxY) - y0};
      return;
    }
  }
  d.firstQuad = quad;
  d.quadCount = 1;
  draws_.push_back(d);
}

// Chooses how the shader fades a source by its alpha. Factors that already contain the alpha take
// the colour straight; for the rest the colour is mixed towards a value that leaves the
// destination as it is. For a multiply that value is 1: source 0.2 at alpha 0.5 becomes 0.6, and
// over 0.8 gives 0.48, halfway between 0.8 and the full result 0.16.
GlRenderer::SourceWeighting GlRenderer::WeightingFor(const BlendState& s) {
  if (s.src == BlendFactor::SrcAlpha || s.src == BlendFactor::SrcAlphaSaturate) return {true, 0};
  // GL ignores the factors for Min and Max, so the operation alone decides: min(1, d) and max(0,
  // d) are both d.
  if (s.op == BlendOp::Min) return {false, 1};
  if (s.op == BlendOp::Max) return {false, 0};
  if (s.src == BlendFactor::DstColor && s.dst == BlendFactor::Zero) return {false, 1};
  // d * (s + d): no constant keeps every destination; mid grey keeps mid tones.
  if (s.src == BlendFactor::DstColor && s.dst == BlendFactor::DstColor) return {false, 0.5f};
  if (s.src == BlendFactor::Zero && s.dst == BlendFactor::SrcColor) return {false, 1};
  return {false, 0};
}

void GlRenderer::EndFrame() {
  if (!gl_) return;
  Flush();
  vertices_.clear();
  draws_.clear();
}

void GlRenderer::Flush() {
  if (draws_.empty()) return;
  const int quads = static_cast<int>(vertices_.size() / 4);
  glBindFramebuffer(GL_FRAMEBUFFER, gl_->frameFbo);
  glViewport(0, 0, width_, height_);
  glBindVertexArray(gl_->vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  if (quads > gl_->indexQuads) {
    // Growing at least twofold keeps rebuilds rare: with room for 100 quads, a need for 101 makes
    // room for 200.
    const int n = std::max(quads, gl_->indexQuads * 2);
    std::vector<std::uint32_t> idx(static_cast<std::size_t>(n) * 6);
    for (int q = 0; q < n; ++q) {
      const std::uint32_t v = static_cast<std::uint32_t>(q) * 4;
      // Two triangles sharing a diagonal; quad 1 gets 4, 5, 6, 6, 7, 4. The pattern depends only
      // on the quad's number, so the buffer stays valid from frame to frame.
      const std::uint32_t pattern[6] = {v, v + 1, v + 2, v + 2, v + 3, v};
      std::copy(pattern, pattern + 6, idx.begin() + q * 6);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    gl_->indexQuads = n;
  }
  const bool fetch = readsDestinationDirectly();
  // Uniforms belong to one program, so the frame size has to be given to each of them.
  for (const Program* p : {&gl_->plain, &gl_->blend, &gl_->fetch}) {
    if (!p->id) continue;
    glUseProgram(p->id);
    glUniform2f(p->uFrame, static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(p->uTex, 0);
    glUniform1i(p->uDest, 1);
  }
  // Names the program the loop above left in use, which is the last one with an id. If the order
  // of that loop changes, this must follow, or a needed glUseProgram is skipped.
  GLuint current = gl_->fetch.id ? gl_->fetch.id : gl_->blend.id;
  glEnable(GL_BLEND);
  // Has to finish before the first drawing is issued, because a copy needed late may be attached
  // to a much earlier drawing.
  PlanCopies(fetch);
  for (const Draw& d : draws_) {
    if (d.clip) {
      glEnable(GL_SCISSOR_TEST);
      // A negative size is a GL error and would leave the previous rectangle in force; zero clips
      // everything away.
      glScissor(d.clip->x, d.clip->y, std::max(0, d.clip->width), std::max(0, d.clip->height));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // Taken before this drawing, so it holds what the earlier ones have left in the frame.
    CopyDestination(d.copy);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.texture);
    const Program& p = d.kind == ShaderKind::Default                ? gl_->plain
                       : d.kind == ShaderKind::BlendComputed && fetch ? gl_->fetch
                                                                      : gl_->blend;
    if (p.id != current) glUseProgram(current = p.id);
    if (d.kind != ShaderKind::Default) {
      glUniform1i(p.uKind, d.kind == ShaderKind::BlendComputed ? 2 : 1);
      glUniform1i(p.uMode, d.mode);
      glUniform1f(p.uOpacity, d.opacity);
    }
    Issue(d, d.blendA, p.uStraight, p.uIdentity);
    // The second state blends over the result of the first, with the same quads.
    if (d.blendB) Issue(d, *d.blendB, p.uStraight, p.uIdentity);
  }
  // The scissor test would also cut the blit in PresentTo.
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Issue(const Draw& d, const BlendState& s, int uStraight, int uIdentity) {
  if (d.kind == ShaderKind::Default) {
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.25 = 0.75,
    // where the colour factors would give only 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glBlendEquation(GlOp(s.op));
    glBlendFuncSeparate(GlFactor(s.src), GlFactor(s.dst), GlFactor(s.srcAlpha), GlFactor(s.dstAlpha));
    const SourceWeighting w = WeightingFor(s);
    glUniform1f(uStraight, w.straight ? 1.0f : 0.0f);
    glUniform1f(uIdentity, w.identity);
  }
  glDrawElements(GL_TRIANGLES, d.quadCount * 6, GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(d.firstQuad) * 6 * sizeof(std::uint32_t)));
  ++drawCalls_;
}

PixelRect GlRenderer::AreaOf(const Draw& d) const {
  // Rounds outwards so that partly covered pixels count: bounds from 10.2 to 19.5 become 10 to 20.
  // The result is then cut to the frame and the clip, and is empty when nothing remains.
  int x0 = std::max(0, static_cast<int>(std::floor(d.bounds.xMin())));
  int y0 = std::max(0, static_cast<int>(std::floor(d.bounds.yMin())));
  int x1 = std::min(width_, static_cast<int>(std::ceil(d.bounds.xMax())));
  int y1 = std::min(height_, static_cast<int>(std::ceil(d.bounds.yMax())));
  if (d.clip) {
    x0 = std::max(x0, d.clip->x);
    y0 = std::max(y0, d.clip->y);
    x1 = std::min(x1, d.clip->x + d.clip->width);
    y1 = std::min(y1, d.clip->y + d.clip->height);
  }
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}


bool GlRenderer::readsDestinationDirectly() const { return gl_ && gl_->fetch.id && !forceCopies_; }

void GlRenderer::PlanCopies(bool none) {
  for (Draw& d : draws_) {
    d.area = AreaOf(d);
    d.copy = {};
  }
  if (none) return;
  // A computed drawing reads the destination beneath it. Its copy can be made
  // as early as just after the last drawing that touched that region, so
  // drawings that nothing in between overlaps share the copy made for the
  // first of them, enlarged to hold their regions as well.
  std::size_t pending = draws_.size();
  for (std::size_t j = 0; j < draws_.size(); ++j) {
    Draw& d = draws_[j];
    if (d.kind != ShaderKind::BlendComputed || !ComputedMode(d.mode) || Empty(d.area)) continue;
    // pending is the drawing that carries the latest copy. It starts past the end of the list, so
    // the first computed drawing never shares.
    bool share = pending < j && j - pending <= kShareWindow;
    // Starts at pending itself, since that drawing also writes to the frame after the copy. With
    // computed A at x 0 to 10, plain B at 20 to 30 and computed C at 40 to 50, C shares and A's
    // copy widens to 0 to 50; with B at 45 to 55, C needs its own.
    for (std::size_t k = pending; share && k < j; ++k) share = !Overlap(draws_[k].area, d.area);
    if (share) {
      draws_[pending].copy = Union(draws_[pending].copy, d.area);
    } else {
      // All drawings that use the previous copy come before this one, so a single destTex can be
      // overwritten again and again.
      pending = j;
      d.copy = d.area;
    }
  }
}

void GlRenderer::CopyDestination(const PixelRect& r) {
  if (Empty(r)) return;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, gl_->destTex);
  // Reads from the bound frame buffer, which Flush has set to the frame. Source and target
  // positions are equal, so the shader can fetch the copy at its own pixel coordinates.
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.x, r.y, r.width, r.height);
  // Flush binds each drawing's texture to unit 0, and texture uploads elsewhere bind to whichever
  // unit is active.
  glActiveTexture(GL_TEXTURE0);
  ++destCopies_;
}

void GlRenderer::PresentTo(int width, int height) {
  if (!gl_ || !gl_->frameFbo) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->frameFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // Shows what EndFrame has drawn; quads still in the queue are not in it. At equal sizes pixels
  // are copied exactly, otherwise they are smoothed.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                    width == width_ && height == height_ ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, gl_->frameFbo);
}

std::vector<std::uint8_t> GlRenderer::ReadPixels() const {
  // Rows run from the bottom up, as GL delivers them. Without a frame buffer the result is all
  // zeros, and it is empty if the frame has no size.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width_) * height_ * 4);
  if (!gl_ || !gl_->frameFbo) return px;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->frameFbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

bool GlRenderer::SavePng(const std::string& path) const {
  std::vector<std::uint8_t> px = ReadPixels();
  if (px.empty()) {
    Debug::LogError("No frame to write to " + path);
    return false;
  }
  // PNG rows go from the top down; the frame is opaque whatever its alpha holds.
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> flipped(px.size());
  for (int y = 0; y < height_; ++y) {
    // In a frame 3 rows high, output row 0 is taken from row 2 and output row 2 from row 0.
    std::copy_n(px.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(y * row));
  }
  // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
  for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (!stbi_write_png(path.c_str(), width_, height_, 4, flipped.data(), static_cast<int>(row))) {
    Debug::LogError("Cannot write the screenshot " + path);
    return false;
  }
  return true;
}

}  // namespace engine
