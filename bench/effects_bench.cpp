// The blend effects: the heap allocations of ApplyBlendState (counted by the
// replaced global operator new below, only inside the timed calls); the
// re-evaluation of a 200-object hierarchy under one effect when that effect
// changes or the hierarchy moves under another; and one 1920 x 1080 frame of
// 50 full-screen shader-computed layers on the offscreen GL driver, with the
// destination copies it makes.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CountingNew.h"
#include "OffscreenGl.h"
#include "effects/GraphicBlendEffect.h"
#include "engine/FrameRenderer.h"
#include "engine/GameObject.h"
#include "engine/PlayerLoop.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"


using namespace engine;
using effects::GraphicBlendEffect;

namespace {

GameObject* UiChild(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  auto* rt = go->AddComponent<RectTransform>();
  go->transform()->SetParent(parent->transform(), false);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  return go;
}

// Arguments: render mode, blend mode.
void BM_ApplyBlendState(benchmark::State& state) {
  ResetEngine();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  auto* e = UiChild(canvas, "Image")->AddComponent<GraphicBlendEffect>();
  e->SetEffectRenderMode(static_cast<int>(state.range(0)));
  e->SetBlendModeId(static_cast<int>(state.range(1)));
  // The first call after the material was made writes every property once:
  // the material holds them from its shader already, so this allocates nothing either.
  gAllocations = 0;
  {
    Counted counted;
    e->ApplyBlendState();
  }
  state.counters["first_call_allocations"] = static_cast<double>(gAllocations);
  gAllocations = 0;
  float opacity = 0.5f;
  for (auto _ : state) {
    // A state change in between, so every call writes something new.
    opacity = 1.5f - opacity;
    e->SetEffectiveOpacity(opacity);
    Counted counted;
    e->ApplyBlendState();
  }
  state.counters["allocations_per_call"] =
      benchmark::Counter(static_cast<double>(gAllocations) / static_cast<double>(state.iterations()));
  ResetEngine();
}
BENCHMARK(BM_ApplyBlendState)->Args({0, 0})->Args({1, 4})->Args({1, 13})->Args({2, 20})->Args({2, 4})->Args({1, 7});

// 200 objects under one effect: four branches of 50, each a chain five deep of
// ten-object fans, every object with an effect of its own (a gap every 25
// objects cuts the chain), in the render mode given.
struct Hierarchy {
  GraphicBlendEffect* top = nullptr;
  GameObject* group = nullptr;
  GameObject* other = nullptr;  // a second root effect to move the group under

  explicit Hierarchy(int renderMode) {
    ResetEngine();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* root = UiChild(canvas, "Top");
    top = root->AddComponent<GraphicBlendEffect>();
    top->SetEffectRenderMode(renderMode);
    other = UiChild(canvas, "Other");
    auto* o = other->AddComponent<GraphicBlendEffect>();
    o->SetEffectRenderMode(renderMode);
    o->SetBlendModeId(9);
    o->SetOpacity(0.5f);
    group = UiChild(root, "Group");
    group->AddComponent<GraphicBlendEffect>()->SetEffectRenderMode(renderMode);
    int made = 1;
    for (int branch = 0; branch < 4; ++branch) {
      GameObject* parent = group;
      for (int level = 0; level < 5; ++level) {
        GameObject* next = nullptr;
        for (int i = 0; i < 10 && made < 200; ++i, ++made) {
          GameObject* go = UiChild(parent, "Item");
          if (made % 25 != 0) {
            auto* e = go->AddComponent<GraphicBlendEffect>();
            e->SetEffectRenderMode(renderMode);
            e->SetOpacity(0.9f);
          }
          if (i == 0) next = go;
        }
        parent = next;
      }
    }
  }
};

// The top effect's opacity and blend mode change; every effect below takes them over.
void BM_ParentChange(benchmark::State& state) {
  Hierarchy h(static_cast<int>(state.range(0)));
  const bool mode = state.range(1) != 0;
  int i = 0;
  for (auto _ : state) {
    ++i;
    if (mode) {
      h.top->SetBlendModeId(i % 2 ? 13 : 14);
    } else {
      h.top->SetOpacity(i % 2 ? 0.5f : 0.75f);
    }
  }
  state.SetLabel(mode ? "blend mode" : "opacity");
  ResetEngine();
}
BENCHMARK(BM_ParentChange)->Args({1, 0})->Args({1, 1})->Args({0, 0})->Unit(benchmark::kMicrosecond);

// The 200-object group moves between two parent effects: every effect in it is worked out again.
void BM_Reparent(benchmark::State& state) {
  Hierarchy h(1);
  Transform* parents[2] = {h.top->transform(), h.other->transform()};
  int i = 0;
  for (auto _ : state) h.group->transform()->SetParent(parents[++i % 2], false);
  ResetEngine();
}
BENCHMARK(BM_Reparent)->Unit(benchmark::kMicrosecond);

// Arguments: layers; their mode (-1 the computed modes in turn, else that
// mode); 1 to read the destination through copies even where the GPU can read
// it directly (framebuffer fetch, which llvmpipe has).
void BM_ComputedLayers(benchmark::State& state) {
  benchsupport::OffscreenGl gl;
  if (!gl.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  SceneRenderer& renderer = gl.renderer;
  renderer.gl().SetAlwaysCopyDestination(state.range(2) != 0);
  ResetEngine();
  Screen::ReportSize(1920, 1080);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>()->SetScaleFactor(1);
  auto texture = std::make_shared<Texture2D>(256, 256);
  std::vector<std::uint8_t> px(256u * 256u * 4u);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 24);
  texture->SetPixels32(std::move(px));
  auto sprite = Sprite::Create(texture, {0, 0, 256, 256});
  UiChild(canvas, "Backdrop")->AddComponent<Image>()->sprite = sprite;
  const int computed[] = {3, 5, 6, 7, 8, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26, 27};
  const int mode = static_cast<int>(state.range(1));
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* go = UiChild(canvas, "Layer");
    go->AddComponent<Image>()->sprite = sprite;
    auto* e = go->AddComponent<GraphicBlendEffect>();
    e->SetEffectRenderMode(2);
    e->SetBlendModeId(mode < 0 ? computed[i % 21] : mode);
  }
  FrameRenderer::Install(&renderer);
  PlayerLoop::Step(1.0f / 60);
  glFinish();
  for (auto _ : state) {
    PlayerLoop::Step(1.0f / 60);
    glFinish();
  }
  state.counters["destination_copies"] = renderer.gl().destinationCopies();
  state.counters["reads_directly"] = renderer.gl().readsDestinationDirectly();
  state.counters["draw_calls"] = renderer.gl().drawCalls();
  FrameRenderer::Install(nullptr);
  ResetEngine();
}
// Every computed mode in turn; difference and hue, a light and a heavy formula; multiply through its blend state.
BENCHMARK(BM_ComputedLayers)
    ->Args({50, -1, 0})
    ->Args({50, -1, 1})
    ->Args({50, 20, 0})
    ->Args({50, 24, 0})
    ->Args({50, 4, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
