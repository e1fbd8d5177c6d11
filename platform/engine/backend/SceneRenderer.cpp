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
  if (FrameRenderer::Installed() == this) FrameRenderer::Install(nullptr);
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
    o.truncate = false;
    if (width <= 0) o.wrap = false;
    const float upp = static_cast<float>(t.fontSize) / static_cast<float>(atlas->pixelSize());
    return LayoutText(*atlas, t.text, {0, 0, width > 0 ? width : 0, 0}, o, upp).size;
  });
  return true;
}

bool SceneRenderer::LoadDefaultFont(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                           std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) bytes->clear();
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

Font* SceneRenderer::FontOf(const Text& text) const { return text.font ? text.font.get() : defaultFont_.get(); }

void SceneRenderer::SetWorldView(Vector2 center, float orthographicSize) {
  worldCenter_ = center;
  orthographicSize_ = orthographicSize > 0 ? orthographicSize : 5;
}

void SceneRenderer::RenderFrame() {
  const int w = Screen::width(), h = Screen::height();
  gl_.BeginFrame(w, h, clearColor);

  std::vector<SpriteRenderer*> sprites;
  for (GameObject* root : Scene::GetRootGameObjects()) {
    for (SpriteRenderer* sr : root->GetComponentsInChildren<SpriteRenderer>()) {
      if (sr->enabled() && sr->sprite) sprites.push_back(sr);
    }
  }
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
  for (const SpriteRenderer* sr : sprites) DrawSprite(*sr);

  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
    if (canvas->isScreenSpace()) DrawTree(*canvas->transform());
  }
  gl_.SetClip(std::nullopt);

  gl_.EndFrame();
  for (const std::string& path : ScreenCapture::TakeRequests()) gl_.SavePng(path);
  if (present_) gl_.PresentTo(w, h);
}

void SceneRenderer::DrawSprite(const SpriteRenderer& sr) {
  const Sprite& sprite = *sr.sprite;
  const Rect r = sprite.textureRect;
  const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
  const float w = r.width / ppu, h = r.height / ppu;
  const float x0 = -sprite.pivot.x * w, y0 = -sprite.pivot.y * h;
  const Vector3 local[4] = {{x0, y0}, {x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}};
  const Matrix4x4 m = sr.transform()->localToWorldMatrix();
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
  if (sr.flipX) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
  if (sr.flipY) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
  gl_.DrawQuad(sprite.texture.get(), px, uv, sr.color, sr.material.get());
}

void SceneRenderer::DrawTree(const Transform& t) {
  if (!t.gameObject()->activeInHierarchy()) return;
  for (Graphic* g : t.gameObject()->GetComponents<Graphic>()) {
    if (g->isActiveAndEnabled()) DrawGraphic(*g);
  }
  for (int i = 0; i < t.childCount(); ++i) DrawTree(*t.GetChild(i));
}

void SceneRenderer::DrawGraphic(const Graphic& g) {
  Matrix4x4 m;
  if (!Canvas::LocalToScreenMatrix(g.transform(), m)) return;
  Rect clip;
  if (RectMask2D::GetScreenClipRect(g.transform(), clip)) {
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
  for (const Shadow* shadow : g.gameObject()->GetComponents<Shadow>()) {
    if (!shadow->isActiveAndEnabled()) continue;
    Color c = shadow->effectColor;
    if (shadow->useGraphicAlpha) c.a *= color.a;
    draw(shadow->effectDistance, c);
  }
  draw({0, 0}, color);
}

void SceneRenderer::DrawImage(const Image& image, const Matrix4x4& m, Vector2 offset, Color color) {
  const RectTransform* rt = image.rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  Rect uv{0, 0, 1, 1};
  const Sprite* sprite = image.sprite.get();
  const Texture2D* texture = sprite ? sprite->texture.get() : nullptr;
  if (sprite && texture && texture->width() > 0 && texture->height() > 0) {
    const Rect t = sprite->textureRect;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    uv = {t.x / tw, t.y / th, t.width / tw, t.height / th};
    if (image.preserveAspect && t.width > 0 && t.height > 0 && r.width > 0 && r.height > 0) {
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
  const float upp = static_cast<float>(text.fontSize) / static_cast<float>(atlas->pixelSize());
  const TextLayout layout = LayoutText(*atlas, text.text, rt->rect(), OptionsOf(text), upp);
  const unsigned tex = gl_.TextureFor(*atlas);
  const Material* material = text.materialForRendering().get();
  for (const LaidOutGlyph& g : layout.glyphs) {
    Vector2 px[4];
    Transformed(m, g.rect, offset, px);
    gl_.DrawQuad(tex, px, g.uv, color, material);
  }
}

}  // namespace engine
