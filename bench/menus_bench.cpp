// The menus, headless. Level select with 60 levels on the built package's screen
// and slot prefabs: its first opening (level list read, 60 slots built, their
// state read from the save data, the scroll placed), once with its pictures still
// to decode and once with them decoded beforehand, the decoding of those pictures
// alone, and a later opening. And a frame of the main menu with its fourteen art
// items animating, logic only (no renderer), with its heap allocations counted.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CountingNew.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "game/GameBoot.h"
#include "game/GameConstants.h"
#include "game/screens/LevelSelectView.h"
#include "game/screens/MainMenuView.h"
#include "tests/support/BoardTestLevel.h"
#include "tests/support/GameReset.h"
#include "tests/support/TestPackage.h"

namespace {
using Json = nlohmann::ordered_json;
constexpr int kLevels = 60;
constexpr float kFrame = 1.0f / 60.0f;

std::string BuiltGame() { return std::string(PUZZLE_BINARY_DIR) + "/apps"; }

// The built package's assets with a list of 60 levels, each with its four pictures
// at the sizes of the real ones.
testsupport::TestPackage& Package() {
  static testsupport::TestPackage* package = [] {
    auto* p = new testsupport::TestPackage();
    testsupport::AddBuiltAssets(*p, std::filesystem::path(BuiltGame()) / "DefaultPackage");
    Json list = Json::array();
    const std::string slot = testsupport::TestPackage::Png(288, 180), detail = testsupport::TestPackage::Png(960, 600);
    p->File("pictures/slot.png", slot).File("pictures/detail.png", detail);
    for (int i = 1; i <= kLevels; ++i) {
      const std::string key = std::to_string(i);
      list.push_back({{"levelId", i}, {"level", 1}, {"levelKey", key}, {"spriteName", key},
                      {"layoutAsset", "levels/" + key + "/layout"}, {"pieceCount", 12}, {"prerequisites", std::to_string(i - 1)}});
      // One file per picture, so each is decoded on its own as the real ones are.
      const std::string base = "level" + key;
      for (const char* suffix : {"/slotCompleted", "/slotCompletedSelected"}) {
        const std::string file = "pictures/" + key + suffix + ".png";
        p->File(file, slot).Entry(base + suffix, {{"kind", "sprite"}, {"file", file}});
      }
      for (const char* suffix : {"/preview", "/completed"}) {
        const std::string file = "pictures/" + key + suffix + ".png";
        p->File(file, detail).Entry(base + suffix, {{"kind", "sprite"}, {"file", file}});
      }
      p->Text("levels/" + key + "/layout", "{}");
    }
    p->Text(std::string(game::GameConstants::LevelListAsset), list.dump());
    return p;
  }();
  return *package;
}

// A fresh game on the package: screens registered, nothing open; 40 levels played,
// the first 35 of them completed.
void FreshGame() {
  testsupport::ResetGame();
  engine::Screen::ReportSize(1920, 1080);
  testsupport::MountDefault(Package(), std::string(game::GameConstants::AssetPackageName));
  engine::GameObject* root = engine::GameObject::Create("UIRoot");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::CanvasScaler>();
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  game::GameFramework::SetupScreen(root);
  game::GameFramework::CreateViews();
  for (int i = 1; i <= 40; ++i) {
    auto rec = std::make_shared<game::LevelProgressRecord>();
    rec->levelId = i;
    rec->completed = i <= 35;
    rec->completionTime = 60 + i;
    game::SaveManager::data().levels.Add(rec);
  }
}

// Every picture the first opening shows: the screen's and the slot's own art, the
// slots' pictures and the selected level's two detail pictures.
void DecodePictures() {
  for (const auto& [location, entry] : Package().assets().items()) {
    if (location.starts_with("ui/")) game::AssetCache::GetSprite(location);
  }
  for (int i = 1; i <= kLevels; ++i) {
    const std::string base = "level" + std::to_string(i);
    game::AssetCache::GetSprite(base + "/slotCompleted");
    game::AssetCache::GetSprite(base + "/slotCompletedSelected");
  }
  for (const char* suffix : {"/preview", "/completed"}) game::AssetCache::GetSprite("level36" + std::string(suffix));
}

bool Check(benchmark::State& state) {
  auto* view = game::ViewManager::GetView<game::LevelSelectView>();
  if (!view || !view->isOpen || view->slots.size() != kLevels || !view->selectedSlot) {
    state.SkipWithError("level select did not open with its 60 slots");
    return false;
  }
  return true;
}

void BM_LevelSelectFirstOpening(benchmark::State& state) {
  const bool decodedBefore = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    FreshGame();
    if (decodedBefore) DecodePictures();
    state.ResumeTiming();
    game::ViewManager::Open(game::GameConstants::LevelSelectViewName);
    state.PauseTiming();
    if (!Check(state)) break;
    state.ResumeTiming();
  }
  state.SetLabel(decodedBefore ? "pictures decoded beforehand" : "with its pictures' decoding");
}
BENCHMARK(BM_LevelSelectFirstOpening)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The pictures of the first opening, decoded alone.
void BM_LevelSelectPictureDecoding(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FreshGame();
    state.ResumeTiming();
    DecodePictures();
  }
}
BENCHMARK(BM_LevelSelectPictureDecoding)->Unit(benchmark::kMillisecond);

void BM_LevelSelectLaterOpening(benchmark::State& state) {
  FreshGame();
  game::ViewManager::Open(game::GameConstants::LevelSelectViewName);
  if (!Check(state)) return;
  for (auto _ : state) {
    game::ViewManager::Close(game::GameConstants::LevelSelectViewName);
    game::ViewManager::Open(game::GameConstants::LevelSelectViewName);
  }
}
BENCHMARK(BM_LevelSelectLaterOpening)->Unit(benchmark::kMicrosecond);

// The built game's own level select, first opened from its main menu: its levels'
// pictures decoded on the way.
void BM_LevelSelectFirstOpeningOfTheGame(benchmark::State& state) {
  std::size_t levels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    testsupport::ResetGame();
    engine::Application::SetDataPath(BuiltGame());
    if (!game::LoadGameScene(game::DefaultSceneFile())) return state.SkipWithError("no game scene");
    engine::PlayerLoop::Run(3, kFrame);
    state.ResumeTiming();
    game::ViewManager::Open(game::GameConstants::LevelSelectViewName);
    state.PauseTiming();
    levels = game::ViewManager::GetView<game::LevelSelectView>()->slots.size();
    state.ResumeTiming();
  }
  state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_LevelSelectFirstOpeningOfTheGame)->Unit(benchmark::kMillisecond);

// The main menu of the built game, every art item in its highlight and its idle
// animation; a frame of the whole loop without drawing. With range 1 the art
// items are also hit-tested at the mouse every frame, as while the button is held.
void BM_MainMenuFrame(benchmark::State& state) {
  const bool hitTest = state.range(0) != 0;
  testsupport::ResetGame();
  engine::Application::SetDataPath(BuiltGame());
  if (!game::LoadGameScene(game::DefaultSceneFile())) return state.SkipWithError("no game scene");
  engine::PlayerLoop::Run(3, kFrame);
  auto* menu = game::ViewManager::GetView<game::MainMenuView>();
  if (!menu || !menu->isOpen || menu->artItems.size() != 14) return state.SkipWithError("no main menu");
  auto highlightAll = [menu] {
    for (auto& item : menu->artItems) item->PlayHighlight();
  };
  highlightAll();
  engine::PlayerLoop::Run(2, kFrame);
  gAllocations = 0;
  long frames = 0;
  for (auto _ : state) {
    if (++frames % 30 == 0) {
      state.PauseTiming();
      highlightAll();  // a click, not a steady frame: neither timed nor counted
      state.ResumeTiming();
    }
    Counted counting;
    engine::PlayerLoop::Step(kFrame);
    if (hitTest) benchmark::DoNotOptimize(menu->ItemAt(480, 820));
  }
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(gAllocations) / static_cast<double>(state.iterations()));
  state.SetLabel(hitTest ? "with the art items hit-tested" : "");
}
BENCHMARK(BM_MainMenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Debug::SetEcho(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  testsupport::ResetGame();
  return 0;
}
