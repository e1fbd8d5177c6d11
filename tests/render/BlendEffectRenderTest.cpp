#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "BlendFormulas.h"
#include "RenderTest.h"
#include "effects/BlendModeDefinition.h"
#include "effects/GraphicBlendEffect.h"
#include "effects/SpriteBlendEffect.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture2D.h"
#include "engine/backend/GlBlendShaders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;
using blendref::Rgb;
using effects::BlendModeDefinition;

namespace {
// What a mode gives through its blend state(s) for one channel: the source
// shaped for the state as the blend shaders do (weighted by alpha towards the
// value the state leaves the backdrop alone with), blended by the fixed
// function, in the frame's 8 bits between two drawings.
float Q(float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255) / 255; }
float Towards(float identity, float s, float a) { return identity + (s - identity) * a; }
float ThroughStates(int mode, float d, float s, float a) {
  switch (mode) {
    case 3: return std::min(Towards(1, s, a), d);
    case 4: case 10: case 23: return d * Towards(1, s, a);
    case 5: case 9: return d + s * a - d * s * a;
    case 6: return std::min(1.0f, d + s * a);
    case 8: return std::max(s * a, d);
    case 11: return std::min(1.0f, d + s * a);
    case 13: case 14: return Towards(1, s, a) * Q(d * Towards(0.5f, s, a) + d * d);
    case 15: return Towards(1, s, a) * Q(d + s * a);
    case 16: {
      const float first = Q(d * Towards(1, s, a));
      return s * a + first * (1 - s * a);
    }
    case 17: return std::min(1.0f, d + a * std::max(0.0f, 2 * s - 1));
    case 21: return std::min(1.0f, Q(d - s * a * d) + s * a);
    case 22: return std::max(0.0f, d - s * a);
    default: return d + (s - d) * a;  // ordinary alpha blending
  }
}

struct Pair {
  Color backdrop, source;
};
// Colours on both sides of one half in every channel, so every branch of the formulas runs.
const Pair kPairs[] = {{{0.3f, 0.6f, 0.9f, 1}, {0.8f, 0.4f, 0.2f, 1}},
                       {{0.9f, 0.2f, 0.45f, 1}, {0.15f, 0.7f, 0.55f, 1}},
                       {{0.1f, 0.1f, 0.8f, 1}, {0.95f, 0.9f, 0.05f, 1}}};

Rgb Quantised(Color c) { return {Q(c.r), Q(c.g), Q(c.b)}; }

class BlendEffectRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Fresh();
  }
  // An empty scene with one canvas, one canvas unit a pixel.
  void Fresh() {
    ResetEngine();
    canvas_ = GameObject::Create("Canvas");
    canvas_->AddComponent<RectTransform>();
    canvas_->AddComponent<Canvas>()->SetScaleFactor(1);
  }
  // A graphic filling its parent (the canvas by default).
  GameObject* Full(const char* name, Color color, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    go->transform()->SetParent((parent ? parent : canvas_)->transform(), false);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    go->AddComponent<Image>()->color = color;
    return go;
  }
  // The backdrop, then a source image whose effect draws in mode in a render mode.
  effects::GraphicBlendEffect* Layer(Color backdrop, Color source, int renderMode, int mode, float opacity = 1) {
    Full("Backdrop", backdrop);
    auto* e = Full("Source", source)->AddComponent<effects::GraphicBlendEffect>();
    e->SetEffectRenderMode(renderMode);
    e->SetBlendModeId(mode);
    e->SetOpacity(opacity);
    // Render mode 0, which a new effect starts in, set the alpha to its opacity.
    e->GetComponent<Image>()->color = source;
    return e;
  }
  Color Drawn(int size = 4) {
    RenderScene(size, size);
    return Pixel(size / 2, size / 2);
  }
  GameObject* canvas_ = nullptr;
};
}  // namespace

TEST_F(BlendEffectRenderTest, BlendStatesDrawEveryModeAsItsStatesGiveIt) {
  for (int mode = 0; mode < 28; ++mode) {
    if (mode == 2) continue;  // dissolve: a test of its own
    for (const Pair& p : kPairs) {
      // Full alpha, half alpha in the colour, half opacity on the effect.
      for (auto [alpha, opacity] : {std::pair{1.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 0.5f}}) {
        Fresh();
        const Color source{p.source.r, p.source.g, p.source.b, alpha};
        Layer(p.backdrop, source, 1, mode, opacity);
        const Rgb d = Quantised(p.backdrop), s = Quantised(p.source);
        const float a = alpha * opacity;
        const Color want{ThroughStates(mode, d.r, s.r, a), ThroughStates(mode, d.g, s.g, a), ThroughStates(mode, d.b, s.b, a)};
        EXPECT_TRUE(ColorNear(Drawn(), want, 4.0f / 255)) << "mode " << mode << " alpha " << a;
      }
    }
  }
}

TEST_F(BlendEffectRenderTest, ShaderComputedDrawsEveryModeByItsFormula) {
  // Through copies of the destination and, where the GPU can, reading it directly.
  for (bool copies : {true, false}) {
    renderer_->gl().SetAlwaysCopyDestination(copies);
    for (int mode = 0; mode < 28; ++mode) {
      if (mode == 2) continue;
      // Only normal, dissolve, multiply, screen, linear dodge and subtract go through a blend state.
      const bool hardware = mode <= 2 || mode == 4 || mode == 9 || mode == 11 || mode == 22;
      for (const Pair& p : kPairs) {
        for (float a : {1.0f, 0.5f}) {
          Fresh();
          Layer(p.backdrop, {p.source.r, p.source.g, p.source.b, a}, 2, mode);
          const Rgb d = Quantised(p.backdrop), s = Quantised(p.source);
          Color want;
          if (hardware) {
            want = {ThroughStates(mode, d.r, s.r, a), ThroughStates(mode, d.g, s.g, a), ThroughStates(mode, d.b, s.b, a)};
          } else {
            // A computed mode is a layer of its formula's colour over the backdrop.
            const Rgb f = blendref::Formula(mode, d, s);
            want = {d.r + (f.r - d.r) * a, d.g + (f.g - d.g) * a, d.b + (f.b - d.b) * a};
          }
          EXPECT_TRUE(ColorNear(Drawn(), want, 4.0f / 255)) << "mode " << mode << " alpha " << a << " copies " << copies;
        }
      }
    }
  }
  renderer_->gl().SetAlwaysCopyDestination(false);
}

TEST_F(BlendEffectRenderTest, BlendStatesThatRenderTheirModeExactlyMeetItsFormula) {
  // Normal, multiply and screen at every alpha; darken, lighten, linear dodge
  // and subtract opaque (they clamp before the alpha weighs in); linear light
  // where it lightens.
  struct Case {
    int mode;
    float alpha;
  };
  const Case cases[] = {{1, 0.5f}, {4, 0.5f}, {9, 0.5f}, {4, 1}, {9, 1}, {3, 1}, {8, 1}, {11, 1}, {22, 1}};
  for (const Case& c : cases) {
    for (const Pair& p : kPairs) {
      for (int renderMode : {1, 2}) {
        Fresh();
        Layer(p.backdrop, {p.source.r, p.source.g, p.source.b, c.alpha}, renderMode, c.mode);
        const Rgb d = Quantised(p.backdrop), f = blendref::Formula(c.mode, d, Quantised(p.source));
        const Color want{d.r + (f.r - d.r) * c.alpha, d.g + (f.g - d.g) * c.alpha, d.b + (f.b - d.b) * c.alpha};
        EXPECT_TRUE(ColorNear(Drawn(), want, 4.0f / 255)) << "mode " << c.mode << " render mode " << renderMode;
      }
    }
  }
  Fresh();
  Layer({0.3f, 0.6f, 0.2f, 1}, {0.8f, 0.9f, 0.75f, 1}, 2, 17);
  EXPECT_TRUE(ColorNear(Drawn(), {0.3f + 0.6f, 1.0f, 0.2f + 0.5f}, 4.0f / 255));
}

TEST_F(BlendEffectRenderTest, TargetOnlySetsAlphaAndShownStateOnly) {
  const Color backdrop{0.3f, 0.6f, 0.9f, 1}, source{0.8f, 0.4f, 0.2f, 1};
  auto* e = Layer(backdrop, source, 0, 0, 0.25f);
  e->SetBlendModeId(20);  // a mode of its own changes nothing here
  auto* image = e->GetComponent<Image>();
  EXPECT_TRUE(ColorNear(Drawn(), {0.3f + 0.25f * 0.5f, 0.6f - 0.25f * 0.2f, 0.9f - 0.25f * 0.7f}, 3.0f / 255));
  EXPECT_FLOAT_EQ(image->color.a, 0.25f);
  e->SetTargetEnabled(false);
  EXPECT_TRUE(ColorNear(Drawn(), backdrop));
  EXPECT_FALSE(image->enabled());
  e->SetTargetEnabled(true);
  EXPECT_TRUE(ColorNear(Drawn(), {0.3f + 0.25f * 0.5f, 0.6f - 0.25f * 0.2f, 0.9f - 0.25f * 0.7f}, 3.0f / 255));
}

TEST_F(BlendEffectRenderTest, HiddenEffectDrawsNothingInEveryRenderMode) {
  const Color backdrop{0.3f, 0.6f, 0.9f, 1};
  for (int renderMode : {1, 2}) {
    for (int mode : {4, 13, 20}) {
      Fresh();
      auto* e = Layer(backdrop, {0.8f, 0.4f, 0.2f, 1}, renderMode, mode);
      e->SetTargetEnabled(false);
      EXPECT_TRUE(ColorNear(Drawn(), backdrop)) << "render mode " << renderMode << " mode " << mode;
    }
  }
}

TEST_F(BlendEffectRenderTest, ModeHandedDownFromAGroupIsDrawn) {
  const Color backdrop{0.3f, 0.6f, 0.9f, 1}, source{0.8f, 0.4f, 0.2f, 1};
  Full("Backdrop", backdrop);
  GameObject* group = Full("Group", {0, 0, 0, 0});
  auto* top = group->AddComponent<effects::GraphicBlendEffect>();
  top->SetEffectRenderMode(2);
  auto* child = Full("Child", source, group)->AddComponent<effects::GraphicBlendEffect>();
  child->SetEffectRenderMode(2);
  top->SetBlendModeId(20);
  top->SetOpacity(0.5f);
  EXPECT_TRUE(ColorNear(Drawn(), {(0.3f + 0.5f) / 2, (0.6f + 0.2f) / 2, (0.9f + 0.7f) / 2}, 3.0f / 255));
}

TEST_F(BlendEffectRenderTest, SpriteEffectBlendsOverTheSpritesBeneath) {
  auto texture = std::make_shared<Texture2D>(1, 1);
  texture->SetPixel(0, 0, Color::white());
  auto sprite = Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 0.01f);  // 100 world units a pixel
  auto* below = GameObject::Create("Below")->AddComponent<SpriteRenderer>();
  below->sprite = sprite;
  below->color = {0.3f, 0.6f, 0.9f, 1};
  GameObject* above = GameObject::Create("Above");
  auto* sr = above->AddComponent<SpriteRenderer>();
  sr->sprite = sprite;
  sr->color = {0.8f, 0.4f, 0.2f, 1};
  sr->sortingOrder = 1;
  auto* e = above->AddComponent<effects::SpriteBlendEffect>();
  e->SetEffectRenderMode(2);
  e->SetBlendModeId(21);
  EXPECT_TRUE(ColorNear(Drawn(), {0.62f, 0.52f, 0.74f}, 3.0f / 255));
  e->SetEffectRenderMode(1);
  e->SetBlendModeId(4);
  EXPECT_TRUE(ColorNear(Drawn(), {0.3f * 0.8f, 0.6f * 0.4f, 0.9f * 0.2f}, 3.0f / 255));
}

namespace {
// The dissolve threshold of a frame pixel, written apart from the shader.
std::uint32_t Mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}
float Threshold(int x, int y) {
  const std::uint32_t h = Mix(static_cast<std::uint32_t>(x) ^ Mix(static_cast<std::uint32_t>(y) ^ glsl::kDissolveSeed));
  return static_cast<float>(h >> 8) / 16777216.0f;
}
}  // namespace

TEST_F(BlendEffectRenderTest, DissolveShowsWholeSourcePixelsByAFixedPattern) {
  const Color backdrop{0.3f, 0.6f, 0.9f, 1}, source{0.8f, 0.4f, 0.2f, 1};
  for (int renderMode : {1, 2}) {
    Fresh();
    Layer(backdrop, {source.r, source.g, source.b, 0.5f}, renderMode, 2, 0.8f);
    RenderScene(64, 64);
    const std::vector<std::uint8_t> first = pixels_;
    int shown = 0;
    const float alpha = Q(0.5f) * 0.8f;  // the vertex colour holds 8 bits
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const bool wantSource = Threshold(x, y) < alpha;
        ASSERT_TRUE(ColorNear(Pixel(x, y), wantSource ? source : backdrop)) << x << ", " << y;
        shown += wantSource;
      }
    }
    EXPECT_NEAR(shown / 4096.0, 0.4, 0.03);
    RenderScene(64, 64);
    EXPECT_EQ(pixels_, first) << "the same pattern every frame";
  }
}
