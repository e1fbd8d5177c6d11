// Reading a large level layout: our parse and the full read of the layout, beside
// nlohmann's bare parse of the same text (the floor we build on).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "game/levels/LevelLayoutData.h"
#include "json/JsonData.h"

namespace {

// A layout as the layout tool writes it: 1000 pieces on a 40 x 25 grid with
// fractional centres and shadow colours, 2 to 4 neighbours each, and the full
// 84-slot grid.
const std::string& LayoutText() {
  // Built once, on the first call, and shared from then on, so the benchmarks here all parse the
  // same bytes.
  static const std::string text = [] {
    // The fixed seed repeats the same draws on each run, which keeps timings comparable.
    std::mt19937 random(42);
    std::uniform_real_distribution<float> jitter(-40, 40), colour(0, 1);
    const auto number = [](float value) { return json::FormatSingle(value, json::Culture::Invariant()); };
    std::string out = R"({"levelKey":"level_bench","sheetName":"sheets/bench","pieceCount":1000,"pieces":[)";
    for (int i = 0; i < 1000; ++i) {
      // One draw serves all three colour channels. It comes before the x and y jitter, so moving
      // it changes every number that follows.
      const std::string shade = number(colour(random));
      out += (i ? ",{" : "{");
      out += "\"index\":" + std::to_string(i);
      // Column is i % 40 and row is i / 40: piece 41 sits at x -1519.5, y 827.75 before up to 40
      // units of jitter either way.
      out += ",\"x\":" + number(static_cast<float>(i % 40) * 80.5f - 1600 + jitter(random));
      out += ",\"y\":" + number(900 - static_cast<float>(i / 40) * 72.25f + jitter(random));
      out += ",\"spriteName\":\"piece_" + std::to_string(i) + "\"";
      out += std::string(",\"onFrame\":") + (i % 40 == 0 || i < 40 ? "1" : "0");
      out += ",\"shadowX\":0,\"shadowY\":-30,\"shadowR\":" + shade + ",\"shadowG\":" + shade +
             ",\"shadowB\":" + shade + ",\"shadowA\":0.5,\"kind\":1,\"neighbours\":[";
      bool firstNeighbour = true;
      // Candidates outside 0 to 999 are dropped: piece 0 keeps 1 and 40, piece 500 keeps 460, 499,
      // 501 and 540. The first candidate may be dropped, so a flag places the commas.
      for (int n : {i - 40, i - 1, i + 1, i + 40}) {
        if (n < 0 || n >= 1000) continue;
        if (!firstNeighbour) out += ',';
        firstNeighbour = false;
        out += std::to_string(n);
      }
      out += "]}";
    }
    out += R"(],"slots":[)";
    for (int cell = 0; cell < 84; ++cell) {
      if (cell) out += ',';
      // Cells run down each column of 7, then on to the next: cell 83 is column 11, row 6, at x
      // 1350, y -810.
      out += "{\"x\":" + number(270.0f * static_cast<float>(cell / 7) - 1620) +
             ",\"y\":" + number(810.0f - 270.0f * static_cast<float>(cell % 7)) + "}";
    }
    return out + "]}";
  }();
  return text;
}

// Call after the timing loop, when the iteration count is final; bytes per pass times passes gives
// the throughput.
void Bytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LayoutText().size()));
  state.counters["text_kb"] = static_cast<double>(LayoutText().size()) / 1024.0;
}

void BM_NlohmannParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(LayoutText()));
  Bytes(state);
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

// Unlike the plain json type, which sorts an object's keys, ordered_json keeps them in the order
// of the text.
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
    // These counts must match the loops in LayoutText; they catch a read that drops entries.
    if (layout.pieces.size() != 1000 || layout.slots.size() != 84) state.SkipWithError("layout read wrong");
    benchmark::DoNotOptimize(layout);
  }
  Bytes(state);
}
BENCHMARK(BM_LayoutParseAndRead)->Unit(benchmark::kMillisecond);

// The read alone, from a tree parsed once.
void BM_LayoutReadOnly(benchmark::State& state) {
  // Parsed outside the loop, so only filling and freeing a new layout is timed.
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
