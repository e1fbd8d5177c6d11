// One frame of the board's worst case at 1920 x 1080 on the offscreen GL
// driver: 1000 piece images from one atlas plus 20 texts with shadows. The
// argument is a piece's size in canvas units: 100 is a 1000-piece picture that
// fills the board (its pieces cover the window about once), 180 a stress case
// of four times that area.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>


#include <cstdlib>
#include <memory>

#include "engine/FrameRenderer.h"
#include "engine/GameObject.h"
#include "engine/PlayerLoop.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "OffscreenGl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
RectTransform* Child(GameObject* parent, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create("g");
  auto* rt = go->AddComponent<RectTransform>();
  go->transform()->SetParent(parent->transform(), false);
  rt = static_cast<RectTransform*>(go->transform());
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

void BM_BoardFrame(benchmark::State& state) {
  benchsupport::OffscreenGl gl;
  if (!gl.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  SceneRenderer& renderer = gl.renderer;
  renderer.LoadDefaultFont(std::string(PUZZLE_BINARY_DIR) + "/package/fonts/DejaVuSans.ttf");
  Screen::ReportSize(1920, 1080);

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  // A 2048 x 2048 sheet cut into 1000 piece rectangles.
  auto atlas = std::make_shared<Texture2D>(2048, 2048);
  std::vector<std::uint8_t> px(2048u * 2048u * 4u);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 24);
  atlas->SetPixels32(std::move(px));
  Random::InitState(3);
  const float side = static_cast<float>(state.range(0));
  for (int i = 0; i < 1000; ++i) {
    RectTransform* rt = Child(canvas, {Random::Range(-1800.0f, 1800.0f), Random::Range(-1000.0f, 1000.0f)}, {side, side});
    rt->SetLocalEulerAngles({0, 0, 90.0f * static_cast<float>(Random::Range(0, 4))});
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = Sprite::Create(atlas, {static_cast<float>(i % 32) * 64, static_cast<float>(i / 32) * 64, 64, 64});
  }
  for (int i = 0; i < 20; ++i) {
    RectTransform* rt = Child(canvas, {-1500.0f + static_cast<float>(i % 4) * 1000, 900.0f - static_cast<float>(i / 4) * 120}, {900, 110});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = "Placed 123 / 456   12:34";
    t->fontSize = 72;
    rt->gameObject()->AddComponent<Shadow>();
  }
  FrameRenderer::Install(&renderer);
  PlayerLoop::Step(1.0f / 60);  // uploads and glyphs outside the measurement
  benchsupport::MeasureRenderedFrames(state, renderer);
  FrameRenderer::Install(nullptr);
  ResetEngine();
}
BENCHMARK(BM_BoardFrame)->Arg(100)->Arg(180)->Unit(benchmark::kMillisecond)->MinTime(3.0);
}  // namespace

BENCHMARK_MAIN();
