// Tweens: one frame of a whole scatter, and starting one.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/PlayerLoop.h"
#include "engine/RectTransform.h"
#include "tween/DOTween.h"
#include "tween/ShortcutExtensions.h"

using namespace engine;
using tween::DOTween;

namespace {
constexpr int kPieces = 800;
constexpr float kFrame = 1.0f / 60;

struct Piece {
  RectTransform* root;
  Transform* image;
};

std::vector<Piece> MakeBoard() {
  ResetEngine();
  DOTween::Reset();
  DOTween::SetTweensCapacity(3 * kPieces, 200);
  auto* area = GameObject::Create("area")->AddComponent<RectTransform>();
  area->SetSizeDelta({3840, 2160});
  std::vector<Piece> pieces;
  for (int i = 0; i < kPieces; ++i) {
    GameObject* go = GameObject::Create("piece");
    auto* root = go->AddComponent<RectTransform>();
    root->SetParent(area, false);
    GameObject* image = GameObject::Create("image");
    image->AddComponent<RectTransform>();
    image->transform()->SetParent(root, false);
    pieces.push_back({root, image->transform()});
  }
  return pieces;
}

// Three tweens a piece, as the board's scatter starts them: 2400 in all.
void Scatter(const std::vector<Piece>& pieces) {
  int i = 0;
  for (const Piece& p : pieces) {
    p.root->SetLocalPosition({0, 0, 0});
    tween::DOBlendableRotateBy(p.image, {0, 0, 90.0f * (i % 4)}, 1.0f);
    tween::DOLocalMove(p.root, {float(i % 40) * 90 - 1800, float(i / 40) * 100 - 1000, 0}, 1.0f);
    p.root->SetLocalScale({0, 0, 0});
    tween::DOScale(p.root, {1, 1, 1}, 1.0f);
    ++i;
  }
}

// One frame of 2400 running tweens. Every frame of the one-second scatter is
// sampled alike (the first reads the start values, the last recycles).
void BM_ScatterFrame(benchmark::State& state) {
  std::vector<Piece> pieces = MakeBoard();
  Scatter(pieces);
  int frame = 0;
  for (auto _ : state) {
    DOTween::Update(kFrame);
    if (++frame == 60) {
      state.PauseTiming();
      Scatter(pieces);
      frame = 0;
      state.ResumeTiming();
    }
  }
  state.counters["tweens"] = 3 * kPieces;
  DOTween::Reset();
  ResetEngine();
}
BENCHMARK(BM_ScatterFrame)->Unit(benchmark::kMicrosecond);

// Starting the scatter's 2400 tweens.
void BM_ScatterStart(benchmark::State& state) {
  std::vector<Piece> pieces = MakeBoard();
  for (auto _ : state) {
    Scatter(pieces);
    state.PauseTiming();
    DOTween::Update(1.0f);  // run them out so the pool is free again
    state.ResumeTiming();
  }
  state.counters["tweens"] = 3 * kPieces;
  DOTween::Reset();
  ResetEngine();
}
BENCHMARK(BM_ScatterStart)->Unit(benchmark::kMicrosecond);

// One frame of 200 waiting sequences (the delayed actions of a busy board).
void BM_SequenceFrame(benchmark::State& state) {
  DOTween::Reset();
  DOTween::SetTweensCapacity(3 * kPieces, 200);
  int calls = 0;
  for (int i = 0; i < 200; ++i) {
    DOTween::Sequence()->AppendInterval(1e6f)->AppendCallback([&calls] { ++calls; });
  }
  for (auto _ : state) DOTween::Update(kFrame);
  benchmark::DoNotOptimize(calls);
  DOTween::Reset();
}
BENCHMARK(BM_SequenceFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
