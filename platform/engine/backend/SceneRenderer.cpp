/*
 * Draws a frame from the scene: sprites in world space first, then the trees of the screen-space
 * canvases over them, all as quads queued in the GL layer. RenderFrame drives it, and once the
 * queue is drawn it saves requested captures, presents the frame and spends a fixed budget on
 * uploading textures ahead of use. Gathered sprites and text layouts are kept between frames and
 * rebuilt only when what they depend on changes. Init also installs the text measurer that layout
 * uses, which shares the font lookup and per-text cache with drawing.
 */
#include "engine/backend/SceneRenderer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cmath>
#include <vector>

#include "engine/Debug.h"
#include "engine/Font.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ScreenCapture.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/RectTransform.h"
#include "engine/backend/GlyphAtlas.h"
#include "engine/backend/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
TextLayoutOptions OptionsOf(const Text& t) {
  TextLayoutOptions o;
  o.horizontal = HorizontalAlignment(t.alignment);
  o.vertical = VerticalAlignment(t.alignment);
  o.lineSpacing = t.lineSpacing;
  o.wrap = t.horizontalOverflow == HorizontalWrapMode::Wrap;
  o.truncate = t.verticalOverflow == VerticalWrapMode::Truncate;
  return o;
}

// What Text::rendererData holds: the text's last layout for drawing and its last measure,
// each kept until something that shapes it changes, so a steady frame lays out nothing.
struct TextCache {
  struct Key {
    std::string text;
    const GlyphAtlas* atlas = nullptr;
    // Part of the key because a growing atlas moves the texture coordinates that a kept layout has
    // copied.
    int generation = -1;
    Rect box;
    TextLayoutOptions options;
    float unitsPerPixel = 0;
    // Answers whether it already held these; takes them otherwise.
    bool Take(const std::string& t, const GlyphAtlas& a, Rect b, const TextLayoutOptions& o, float upp) {
      // The cheap comparisons come first; the text is compared only when all else matches.
      if (atlas == &a && generation == a.generation() && box == b && options == o && unitsPerPixel == upp &&
          text == t) {
        return true;
      }
      text.assign(t);
      atlas = &a;
      generation = a.generation();
      box = b;
      options = o;
      unitsPerPixel = upp;
      return false;
    }
  };
  Key drawKey;
  TextLayout drawn;
  // Measuring and drawing use different boxes and options, so with a single key each would keep
  // throwing out the other's result.
  Key measureKey;
  Vector2 measured;
};

TextCache& CacheOf(const Text& t) {
  if (!t.rendererData) t.rendererData = std::make_shared<TextCache>();
  return *static_cast<TextCache*>(t.rendererData.get());
}

// Gives the corners in the order DrawQuad expects: bottom-left, top-left, top-right, bottom-right.
// The offset is added before the matrix, so it is in local units and scales and turns with the
// object.
void Transformed(const Matrix4x4& m, Rect r, Vector2 offset, Vector2 out[4]) {
  const Vector3 local[4] = {{r.xMin() + offset.x, r.yMin() + offset.y},
                            {r.xMin() + offset.x, r.yMax() + offset.y},
                            {r.xMax() + offset.x, r.yMax() + offset.y},
                            {r.xMax() + offset.x, r.yMin() + offset.y}};
  for (int i = 0; i < 4; ++i) {
    const Vector3 p = m.MultiplyPoint(local[i]);
    out[i] = {p.x, p.y};
  }
}
}  // namespace

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() {
  // Another renderer may have been installed since; only this one's own registration is removed.
  if (FrameRenderer::Installed() == this) FrameRenderer::Install(nullptr);
  // The measurer captures this renderer, so it must not outlive it.
  Text::SetMeasurer(nullptr);
}

bool SceneRenderer::Init() {
  if (!gl_.Init()) return false;
  // Layout measures texts at their font size: one canvas unit a pixel.
  Text::SetMeasurer([this](const Text& t, float width) -> Vector2 {
    Font* font = FontOf(t);
    GlyphAtlas* atlas = font ? GlyphAtlas::For(*font, t.fontSize) : nullptr;
    if (!atlas || t.fontSize <= 0) return {};
    TextLayoutOptions o = OptionsOf(t);
    // The box used for measuring has no height, and the size of the whole text is wanted, so
    // nothing may be cut off. Without a positive width there is nothing to wrap against either.
    o.truncate = false;
    if (width <= 0) o.wrap = false;
    // Makes up for the atlas size being clamped: a font size of 600 uses the 512 atlas, and each
    // of its pixels then counts as about 1.17 units.
    const float upp = static_cast<float>(t.fontSize) / static_cast<float>(atlas->pixelSize());
    TextCache& cache = CacheOf(t);
    const Rect box{0, 0, width > 0 ? width : 0, 0};
    if (!cache.measureKey.Take(t.text, *atlas, box, o, upp)) {
      LayoutText(*atlas, t.text, box, o, upp, measureScratch_);
      cache.measured = measureScratch_.size;
    }
    return cache.measured;
  });
  return true;
}

bool SceneRenderer::LoadDefaultFont(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                           std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) bytes->clear();
  // On failure the default font set before, if there is one, stays in use.
  if (bytes->empty()) {
    Debug::LogError("Cannot read the font " + path);
    return false;
  }
  auto font = std::make_shared<Font>();
  font->SetName(std::filesystem::path(path).stem().string());
  font->data = std::move(bytes);
  defaultFont_ = std::move(font);
  return true;
}

// Null when the text names no font and no default has been loaded, so callers must check.
Font* SceneRenderer::FontOf(const Text& text) const { return text.font ? text.font.get() : defaultFont_.get(); }

void SceneRenderer::SetWorldView(Vector2 center, float orthographicSize) {
  worldCenter_ = center;
  // Half the visible height in world units. DrawSprite divides by it, so zero and negative values
  // are replaced.
  orthographicSize_ = orthographicSize > 0 ? orthographicSize : 5;
}

void SceneRenderer::RenderFrame() {
  const int w = Screen::width(), h = Screen::height();
  gl_.BeginFrame(w, h, clearColor);

  // The scene's sprite renderers, gathered again only when its structure has changed; drawn
  // by sorting order, then scene order.
  if (spritesVersion_ != Scene::structureVersion()) {
    // The list holds plain pointers across frames, so it relies on the version changing whenever a
    // sprite renderer is added or removed.
    spritesVersion_ = Scene::structureVersion();
    spriteRenderers_.clear();
    for (int i = 0; i < Scene::rootCount(); ++i) GatherSprites(*Scene::GetRoot(i)->transform());
  }
  spriteDraws_.clear();
  for (std::size_t i = 0; i < spriteRenderers_.size(); ++i) {
    const SpriteRenderer* sr = spriteRenderers_[i];
    // Whether a renderer is shown is tested each frame, so the gathered list may hold hidden ones.
    // The index i records its place in the scene.
    if (sr->isActiveAndEnabled() && sr->sprite) spriteDraws_.push_back({sr, static_cast<int>(i)});
  }
  // std::sort may reorder equal elements, so the scene order settles ties; otherwise overlapping
  // sprites of the same sorting order could swap places.
  std::sort(spriteDraws_.begin(), spriteDraws_.end(), [](const SpriteDraw& a, const SpriteDraw& b) {
    return a.renderer->sortingOrder != b.renderer->sortingOrder ? a.renderer->sortingOrder < b.renderer->sortingOrder
                                                                : a.sceneOrder < b.sceneOrder;
  });
  for (const SpriteDraw& d : spriteDraws_) DrawSprite(*d.renderer);

  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
    if (canvas->isScreenSpace()) DrawTree(*canvas->transform(), canvas->canvasToScreenMatrix(), std::nullopt);
  }
  // DrawGraphic leaves the clip of the last graphic set.
  gl_.SetClip(std::nullopt);

  gl_.EndFrame();
  // Captures come after EndFrame, which is what draws the queued quads into the frame.
  for (const std::string& path : ScreenCapture::TakeRequests()) gl_.SavePng(path);
  if (present_) gl_.PresentTo(w, h);

  std::size_t budget = UploadAheadBytes;
  while (budget > 0 && !uploadAhead_.empty()) {
    // A texture freed while waiting is dropped. One that is not yet whole stays at the front and
    // carries on next frame, so large textures are spread over several frames.
    const std::shared_ptr<const Texture2D> texture = uploadAhead_.front().lock();
    // Every call makes progress (storage or rows), so the budget runs out.
    if (!texture || gl_.UploadAhead(*texture, budget)) uploadAhead_.erase(uploadAhead_.begin());
  }
}

void SceneRenderer::PrepareTexture(const std::shared_ptr<const Texture2D>& texture) {
  // The queue holds weak references, so waiting here does not keep a texture alive.
  if (texture) uploadAhead_.push_back(texture);
}

void SceneRenderer::DrawSprite(const SpriteRenderer& sr) {
  const Sprite& sprite = *sr.sprite;
  const Rect r = sprite.textureRect;
  // A 200 x 100 sprite at 100 pixels per unit is 2 x 1 units; with its pivot at 0.5, 0.5 the
  // corners run from -1, -0.5 to 1, 0.5.
  const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
  const float w = r.width / ppu, h = r.height / ppu;
  const float x0 = -sprite.pivot.x * w, y0 = -sprite.pivot.y * h;
  const Vector3 local[4] = {{x0, y0}, {x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}};
  const Matrix4x4 m = sr.transform()->localToWorldMatrix();
  // Pixels per world unit: a screen 720 high with a size of 5 gives 72. The height alone sets it,
  // so a wider screen shows more of the world.
  const float scale = static_cast<float>(Screen::height()) / (2 * orthographicSize_);
  const Vector2 centre{Screen::width() / 2.0f, Screen::height() / 2.0f};
  Vector2 px[4];
  for (int i = 0; i < 4; ++i) {
    const Vector3 p = m.MultiplyPoint(local[i]);
    px[i] = centre + (Vector2{p.x, p.y} - worldCenter_) * scale;
  }
  Rect uv{0, 0, 1, 1};
  if (sprite.texture && sprite.texture->width() > 0 && sprite.texture->height() > 0) {
    const float tw = static_cast<float>(sprite.texture->width()), th = static_cast<float>(sprite.texture->height());
    uv = {r.x / tw, r.y / th, r.width / tw, r.height / th};
  }
  // Flipping starts at the opposite edge and runs backwards: x 0.25 and width 0.5 become x 0.75
  // and width -0.5. The corners stay where they are.
  if (sr.flipX) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
  if (sr.flipY) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
  gl_.DrawQuad(sprite.texture.get(), px, uv, sr.color, sr.material.get());
}

void SceneRenderer::GatherSprites(const Transform& t) {
  // An object comes before its children, and siblings follow in order; this is the scene order
  // that breaks sorting ties.
  for (const auto& c : t.gameObject()->components()) {
    if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get())) spriteRenderers_.push_back(sr);
  }
  for (int i = 0; i < t.childCount(); ++i) GatherSprites(*t.GetChild(i));
}

// Visits the tree with each object's local-to-window matrix and the window rectangle its
// masks clip it to, carried down rather than looked up again for every graphic.
void SceneRenderer::DrawTree(const Transform& t, const Matrix4x4& toScreen, std::optional<Rect> clip) {
  const GameObject* go = t.gameObject();
  if (!go->activeInHierarchy()) return;
  // One pass over the components, the most common kind tried first: a cast that fails costs
  // a walk up the class tree. The transform comes first and is none of these.
  constexpr std::size_t kFew = 4;
  // Fixed arrays spare a heap allocation for every object visited.
  const Graphic* graphics[kFew];
  const Shadow* shadows[kFew];
  std::size_t graphicCount = 0, shadowCount = 0;
  bool many = false;
  const auto& components = go->components();
  for (std::size_t i = 1; i < components.size(); ++i) {
    const Component* c = components[i].get();
    if (const auto* g = dynamic_cast<const Graphic*>(c)) {
      if (!g->enabled()) continue;
      if (graphicCount < kFew) graphics[graphicCount++] = g;
      else many = true;
    } else if (const auto* shadow = dynamic_cast<const Shadow*>(c)) {
      if (!shadow->enabled()) continue;
      if (shadowCount < kFew) shadows[shadowCount++] = shadow;
      else many = true;
    } else if (const auto* mask = dynamic_cast<const RectMask2D*>(c); mask && mask->enabled()) {
      // Clipping knows only upright rectangles, so a rotated mask clips to the box around its four
      // corners.
      const Rect r = mask->localClipRect();
      Vector2 px[4];
      Transformed(toScreen, r, {}, px);
      float x0 = px[0].x, y0 = px[0].y, x1 = x0, y1 = y0;
      for (const Vector2& p : px) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
      if (clip) {
        x0 = std::max(x0, clip->xMin()), y0 = std::max(y0, clip->yMin());
        x1 = std::min(x1, clip->xMax()), y1 = std::min(y1, clip->yMax());
      }
      // Masks that do not overlap give a zero size, not a missing clip: 0..100 met by 150..200
      // gives x0 = 150, x1 = 100 and width 0, and DrawGraphic then skips the graphic. As clip is
      // this call's own copy, siblings are unaffected.
      clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    } else if (const auto* nested = dynamic_cast<const Canvas*>(c); nested && !nested->enabled()) {
      return;  // a disabled canvas hides its whole tree
    }
  }
  if (many) {
    // More than a few of a kind on one object, which no screen has: found again as they come.
    graphicCount = shadowCount = 0;
    for (std::size_t i = 1; i < components.size(); ++i) {
      const auto* g = dynamic_cast<const Graphic*>(components[i].get());
      // The empty span has a null data pointer, which tells DrawGraphic to look for the shadows
      // itself.
      if (g && g->enabled()) DrawGraphic(*g, toScreen, clip, {});
    }
  }
  // Drawing waits for the whole component pass, because a mask, shadow or disabled canvas later in
  // the list still affects these graphics. The span points at the array even when it holds no
  // shadows, which means they were looked up and there are none.
  for (std::size_t i = 0; i < graphicCount; ++i) {
    DrawGraphic(*graphics[i], toScreen, clip, std::span<const Shadow* const>(shadows, shadowCount));
  }
  for (int i = 0; i < t.childCount(); ++i) {
    const Transform* child = t.GetChild(i);
    // The parents are known to be active here, so the child's own flag is enough.
    if (child->gameObject()->activeSelf()) DrawTree(*child, toScreen * child->localMatrix(), clip);
  }
}

void SceneRenderer::DrawGraphic(const Graphic& g, const Matrix4x4& m, const std::optional<Rect>& clipRect,
                                std::span<const Shadow* const> shadows) {
  if (clipRect) {
    const Rect clip = *clipRect;
    // The edges are rounded, not the size, so neighbouring masks that share an edge still meet:
    // 10.4 to 15.6 becomes 10 to 16.
    const int x0 = static_cast<int>(std::lround(clip.xMin())), y0 = static_cast<int>(std::lround(clip.yMin()));
    const int x1 = static_cast<int>(std::lround(clip.xMax())), y1 = static_cast<int>(std::lround(clip.yMax()));
    if (x1 <= x0 || y1 <= y0) return;
    gl_.SetClip(PixelRect{x0, y0, x1 - x0, y1 - y0});
  } else {
    gl_.SetClip(std::nullopt);
  }
  Color color = g.color;
  color.a *= g.rendererAlpha;
  auto draw = [&](Vector2 offset, Color c) {
    if (const auto* image = dynamic_cast<const Image*>(&g)) DrawImage(*image, m, offset, c);
    else if (const auto* text = dynamic_cast<const Text*>(&g)) DrawText(*text, m, offset, c);
  };
  // Shadows lie beneath the graphic: a copy offset in the effect's colour.
  auto drawShadow = [&](const Shadow* shadow) {
    Color c = shadow->effectColor;
    // The graphic's alpha already includes rendererAlpha here, so such a shadow fades along with
    // it.
    if (shadow->useGraphicAlpha) c.a *= color.a;
    draw(shadow->effectDistance, c);
  };
  if (shadows.data() != nullptr) {
    for (const Shadow* shadow : shadows) drawShadow(shadow);
  } else {
    for (const auto& component : g.gameObject()->components()) {
      const auto* shadow = dynamic_cast<const Shadow*>(component.get());
      if (shadow && shadow->enabled()) drawShadow(shadow);
    }
  }
  draw({0, 0}, color);
}

void SceneRenderer::DrawImage(const Image& image, const Matrix4x4& m, Vector2 offset, Color color) {
  const RectTransform* rt = image.rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  Rect uv{0, 0, 1, 1};
  const Sprite* sprite = image.sprite.get();
  // Without a sprite the texture stays null and the quad is filled with the plain colour.
  const Texture2D* texture = sprite ? sprite->texture.get() : nullptr;
  if (sprite && texture && texture->width() > 0 && texture->height() > 0) {
    const Rect t = sprite->textureRect;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    uv = {t.x / tw, t.y / th, t.width / tw, t.height / th};
    if (image.preserveAspect && t.width > 0 && t.height > 0 && r.width > 0 && r.height > 0) {
      // The smaller ratio lets the sprite fit both ways, and the pivot shares out the space left.
      // A 50 x 50 sprite in a 200 x 100 rectangle gets k = 2 and size 100 x 100; a pivot x of 0.5
      // moves it 50 to the right.
      const float k = std::min(r.width / t.width, r.height / t.height);
      const Vector2 size{t.width * k, t.height * k};
      const Vector2 pivot = rt->pivot();
      r = {r.x + (r.width - size.x) * pivot.x, r.y + (r.height - size.y) * pivot.y, size.x, size.y};
    }
  }
  Vector2 px[4];
  Transformed(m, r, offset, px);
  gl_.DrawQuad(texture, px, uv, color, image.materialForRendering().get());
}

void SceneRenderer::DrawText(const Text& text, const Matrix4x4& m, Vector2 offset, Color color) {
  const RectTransform* rt = text.rectTransform();
  Font* font = FontOf(text);
  if (!rt || !font || text.text.empty() || text.fontSize <= 0) return;
  // Glyphs are rasterised at the size they cover on screen.
  const float scale = std::sqrt(m.at(0, 0) * m.at(0, 0) + m.at(1, 0) * m.at(1, 0));
  const int pixels = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
  GlyphAtlas* atlas = pixels > 0 ? GlyphAtlas::For(*font, pixels) : nullptr;
  if (!atlas) return;
  // Brings atlas pixels back to canvas units: size 14 at scale 1.5 is rasterised at 21 pixels,
  // each 14/21 of a unit.
  const float upp = static_cast<float>(text.fontSize) / static_cast<float>(atlas->pixelSize());
  const Rect box = rt->rect();
  const TextLayoutOptions options = OptionsOf(text);
  TextCache& cache = CacheOf(text);
  // The offset is not in the key, so a text and its shadows share one layout. If laying out grows
  // the atlas, the key still holds the earlier generation and the next draw lays the text out
  // again.
  if (!cache.drawKey.Take(text.text, *atlas, box, options, upp)) LayoutText(*atlas, text.text, box, options, upp, cache.drawn);
  // Fetched after the layout, which may have added glyphs to the atlas that the texture must
  // contain.
  const unsigned tex = gl_.TextureFor(*atlas);
  const Material* material = text.materialForRendering().get();
  for (const LaidOutGlyph& g : cache.drawn.glyphs) {
    Vector2 px[4];
    Transformed(m, g.rect, offset, px);
    gl_.DrawQuad(tex, px, g.uv, color, material);
  }
}

}  // namespace engine
