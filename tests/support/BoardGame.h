#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "game/GameConstants.h"
#include "game/framework/GameFramework.h"
#include "game/framework/GameState.h"
#include "game/framework/ViewManager.h"
#include "game/services/SaveManager.h"
#include "tests/support/BoardTestLevel.h"
#include "tests/support/FrameForwarder.h"
#include "tests/support/TestPackage.h"

namespace testsupport {

// The built game's assets (music left out) and the test levels with their list.
inline void AddBoardGame(TestPackage& package, const std::filesystem::path& builtPackage,
                         const std::vector<BoardLevel>& levels) {
  AddBuiltAssets(package, builtPackage);
  for (const auto& l : levels) AddBoardLevel(package, l);
  AddLevelList(package, levels);
}

// Mounts the package as the game's and starts the game on a UI root like the
// game scene's: the main menu opens, the clock is not paused.
inline bool StartBoardGame(const TestPackage& package) {
  MountDefault(package, std::string(game::GameConstants::AssetPackageName));
  const bool loaded = engine::LoadScene(R"({"objects": [
      {"name": "UIRoot", "transform": {"type": "RectTransform"}, "components": [
        {"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [3840, 2160],
         "screenMatchMode": "Expand"}]},
      {"name": "EventSystem", "components": [{"type": "EventSystem"}]}]})",
                                        "board test scene");
  if (!loaded) return false;
  engine::GameObject* root = engine::GameObject::Find("UIRoot");
  root->AddComponent<FrameForwarder>();
  game::GameFramework::Init(root);
  game::GameFramework::SetPaused(false);
  return true;
}

// What level select leaves for the board: the level and its saved progress.
inline void ChooseLevel(const BoardLevel& level) {
  game::LevelDefinition d;
  d.levelId = level.levelId;
  d.levelKey = level.levelKey;
  d.layoutAsset = level.layoutLocation();
  d.pieceCount = level.count();
  game::GameState::currentLevel = d;
  game::GameState::currentProgress = game::SaveManager::GetRecord(level.levelId);
}

// Opens the board and closes the main menu, as the transition from level select does.
inline void OpenBoard() {
  game::ViewManager::Open(game::GameConstants::BoardViewName);
  game::ViewManager::Close(game::GameConstants::MainMenuViewName);
}

}  // namespace testsupport
