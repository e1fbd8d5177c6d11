// Reading a large level layout: our parse and the full read of the layout, beside
// nlohmann's bare parse of the same text (the floor we build on).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "game/levels/LevelLayoutData.h"
#include "json/JsonData.h"

namespace {

struct Piece {
  std::int32_t index = 0;
  float x = 0, y = 0;
  std::string spriteName;
  std::int32_t onFrame = 0;
  float shadowX = 0, shadowY = -30, shadowR = 1, shadowG = 1, shadowB = 1, shadowA = 0.5f;
  std::int32_t kind = 1;
  std::vector<std::int32_t> neighbours;
  static constexpr auto JsonFields() {
    using P = Piece;
    return std::tuple{json::Field{"index", &P::index},     json::Field{"x", &P::x},
                      json::Field{"y", &P::y},             json::Field{"spriteName", &P::spriteName},
                      json::Field{"onFrame", &P::onFrame}, json::Field{"shadowX", &P::shadowX},
                      json::Field{"shadowY", &P::shadowY}, json::Field{"shadowR", &P::shadowR},
                      json::Field{"shadowG", &P::shadowG}, json::Field{"shadowB", &P::shadowB},
                      json::Field{"shadowA", &P::shadowA}, json::Field{"kind", &P::kind},
                      json::Field{"neighbours", &P::neighbours}};
  }
};

struct Slot {
  float x = 0, y = 0;
  static constexpr auto JsonFields() { return std::tuple{json::Field{"x", &Slot::x}, json::Field{"y", &Slot::y}}; }
};

// A layout as the tool writes it: 1000 pieces on a 40 x 25 grid with fractional
// centres and shadow colours, 2 to 4 neighbours each, and the full 84-slot grid.
const std::string& LayoutText() {
  static const std::string text = [] {
    std::mt19937 random(42);
    std::uniform_real_distribution<float> jitter(-40, 40), colour(0, 1);
    std::string out = R"({"levelKey":"level_bench","sheetName":"sheets/bench","pieceCount":1000,"pieces":[)";
    for (int i = 0; i < 1000; ++i) {
      Piece p;
      p.index = i;
      p.x = static_cast<float>(i % 40) * 80.5f - 1600 + jitter(random);
      p.y = 900 - static_cast<float>(i / 40) * 72.25f + jitter(random);
      p.spriteName = "piece_" + std::to_string(i);
      p.onFrame = i % 40 == 0 || i < 40 ? 1 : 0;
      p.shadowR = p.shadowG = p.shadowB = colour(random);
      for (int n : {i - 40, i - 1, i + 1, i + 40}) {
        if (n >= 0 && n < 1000) p.neighbours.push_back(n);
      }
      if (i) out += ',';
      out += json::RecordToJson(p);
    }
    out += R"(],"slots":[)";
    bool first = true;
    for (int c = 0; c < 13; ++c) {
      for (int r = 0; r < 7; ++r) {
        if (c * 7 + r >= 84) continue;
        if (!first) out += ',';
        first = false;
        out += json::RecordToJson(Slot{270.0f * c - 1620, 810.0f - 270.0f * r});
      }
    }
    return out + "]}";
  }();
  return text;
}

void Bytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LayoutText().size()));
  state.counters["text_kb"] = static_cast<double>(LayoutText().size()) / 1024.0;
}

void BM_NlohmannParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(LayoutText()));
  Bytes(state);
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

void BM_NlohmannOrderedParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(LayoutText()));
  Bytes(state);
}
BENCHMARK(BM_NlohmannOrderedParse)->Unit(benchmark::kMillisecond);

void BM_JsonDataParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(json::JsonData::Parse(LayoutText()));
  Bytes(state);
}
BENCHMARK(BM_JsonDataParse)->Unit(benchmark::kMillisecond);

void BM_LayoutParseAndRead(benchmark::State& state) {
  for (auto _ : state) {
    game::LevelLayoutData layout;
    layout.FromJson(json::JsonData::Parse(LayoutText()).value());
    if (layout.pieces.size() != 1000 || layout.slots.size() != 84) state.SkipWithError("layout read wrong");
    benchmark::DoNotOptimize(layout);
  }
  Bytes(state);
}
BENCHMARK(BM_LayoutParseAndRead)->Unit(benchmark::kMillisecond);

// The read alone, from a tree parsed once.
void BM_LayoutReadOnly(benchmark::State& state) {
  const json::JsonData root = json::JsonData::Parse(LayoutText()).value();
  for (auto _ : state) {
    game::LevelLayoutData layout;
    layout.FromJson(root);
    benchmark::DoNotOptimize(layout);
  }
}
BENCHMARK(BM_LayoutReadOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
