// The layout tool on a large level: 150 jigsaw-like pieces cut from one 2048 by
// 2048 sheet, a 1600 by 1000 slot blocker under them and a 1600 by 1100 frame.
// Export tests every pair of pieces and every piece against the frame; the grid
// tests 84 cells against the blocker.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerLoop.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "tools/LevelLayoutExporter.h"

namespace {

using namespace engine;

constexpr int kColumns = 15, kRows = 10;  // 150 pieces over 1500 by 1000 units
constexpr int kBody = 100, kMargin = 20, kCell = kBody + 2 * kMargin;
constexpr int kSheet = 2048, kPerRow = kSheet / kCell;

// Alpha of a piece sprite at (u, v) from its top-left corner: the body grown by
// two pixels (neighbours overlap there), a round tab on the right and bottom,
// a round blank on the left and top where the neighbour's tab comes in.
bool PieceOpaque(int u, int v, int column, int row) {
  auto inCircle = [](int x, int y, int cx, int cy, int r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
  const int lo = kMargin - 2, hi = kMargin + kBody + 2, mid = kMargin + kBody / 2;
  const bool body = u >= lo && u < hi && v >= lo && v < hi;
  const bool blank = (column > 0 && inCircle(u, v, kMargin - 2, mid, 14)) || (row > 0 && inCircle(u, v, mid, kMargin - 2, 14));
  const bool tab = (column + 1 < kColumns && inCircle(u, v, kMargin + kBody + 2, mid, 16)) ||
                   (row + 1 < kRows && inCircle(u, v, mid, kMargin + kBody + 2, 16));
  return (body && !blank) || tab;
}

void Fill(Texture2D& texture, int left, int top, int w, int h, const std::function<bool(int, int)>& opaque) {
  for (int v = 0; v < h; ++v) {
    for (int u = 0; u < w; ++u) {
      texture.SetPixel(left + u, texture.height() - 1 - (top + v), opaque(u, v) ? Color{0.8f, 0.6f, 0.3f, 1} : Color::clear());
    }
  }
}

GameObject* AddImage(Transform* parent, const std::string& name, std::shared_ptr<Sprite> sprite, float x, float y) {
  if (sprite->name().empty()) sprite->SetName(name.substr(0, name.find(' ')));
  GameObject* go = GameObject::Create(name);
  auto* rt = go->AddComponent<RectTransform>();
  go->transform()->SetParent(parent, false);
  rt->SetSizeDelta(sprite->textureRect.size());
  rt->SetPivot({0, 1});
  rt->SetLocalPosition({x, y, 0});
  go->AddComponent<Image>()->sprite = std::move(sprite);
  return go;
}

struct Level {
  std::filesystem::path data;
  layouttool::LevelLayoutExporter* exporter = nullptr;

  Level() {
    ResetEngine();
    layouttool::RegisterToolComponents();
    Screen::ReportSize(3840, 2160);
    std::string pattern = (std::filesystem::temp_directory_path() / "layout-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) data = pattern;
    Application::SetDataPath(data.string());

    GameObject* root = GameObject::Create("Level");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    GameObject* go = GameObject::Create("sheets/bench");
    go->AddComponent<RectTransform>();
    go->transform()->SetParent(root->transform(), false);
    exporter = go->AddComponent<layouttool::LevelLayoutExporter>();

    auto sheet = std::make_shared<Texture2D>(kSheet, kSheet);
    auto plate = std::make_shared<Texture2D>(1600, 1000);
    auto frame = std::make_shared<Texture2D>(1600, 1100);
    Fill(*plate, 0, 0, 1600, 1000, [](int, int) { return true; });
    // A 60-unit border whose inner edge covers the outer pieces' edge by 10 units.
    Fill(*frame, 0, 0, 1600, 1100, [](int u, int v) { return u < 60 || v < 60 || u >= 1540 || v >= 1040; });
    AddImage(go->transform(), "plate SlotBlocker", Sprite::Create(plate, {0, 0, 1600, 1000}), -800, 500);
    for (int i = 0; i < kColumns * kRows; ++i) {
      const int column = i % kColumns, row = i / kColumns;
      const int left = (i % kPerRow) * kCell, top = (i / kPerRow) * kCell;
      Fill(*sheet, left, top, kCell, kCell, [&](int u, int v) { return PieceOpaque(u, v, column, row); });
      auto sprite = Sprite::Create(sheet, {static_cast<float>(left), static_cast<float>(kSheet - top - kCell),
                                           static_cast<float>(kCell), static_cast<float>(kCell)});
      sprite->SetName("piece_" + std::to_string(i));
      AddImage(go->transform(), sprite->name(), sprite, static_cast<float>(-750 + kBody * column - kMargin),
               static_cast<float>(500 - kBody * row + kMargin));
    }
    AddImage(go->transform(), "frame", Sprite::Create(frame, {0, 0, 1600, 1100}), -800, 550);
    exporter->PreparePieces();
  }
  ~Level() {
    ResetEngine();
    Application::Reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
};

void Report(benchmark::State& state, const layouttool::ExportSummary& s) {
  state.counters["pieces"] = s.pieces;
  state.counters["neighbour_pairs"] = s.neighbourPairs;
  state.counters["frame_pieces"] = s.framePieces;
  state.counters["slots"] = s.slots;
}

// The whole of a designer's run after preparing: the grid, then the export.
void BM_GridAndExport(benchmark::State& state) {
  Level level;
  layouttool::ExportSummary summary;
  for (auto _ : state) {
    level.exporter->BuildGrid();
    summary = level.exporter->ExportLayout();
  }
  Report(state, summary);
}
BENCHMARK(BM_GridAndExport)->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State& state) {
  Level level;
  level.exporter->BuildGrid();
  layouttool::ExportSummary summary;
  for (auto _ : state) summary = level.exporter->ExportLayout();
  Report(state, summary);
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

void BM_BuildGrid(benchmark::State& state) {
  Level level;
  for (auto _ : state) level.exporter->BuildGrid();
}
BENCHMARK(BM_BuildGrid)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
