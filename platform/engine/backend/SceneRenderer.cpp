#include "engine/backend/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ScreenCapture.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"

namespace engine {

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() {
  if (FrameRenderer::Installed() == this) FrameRenderer::Install(nullptr);
}

bool SceneRenderer::Init() { return gl_.Init(); }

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

}  // namespace engine
