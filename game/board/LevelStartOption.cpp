/*
 * Waits on a scene object of its own until the main menu is open, then starts one level through
 * the transition screen. Request creates the object and stores the id; the first Update that finds
 * the menu open runs OpenLevel and destroys the object, whether or not the level was found.
 * GameState carries the level, its progress and the screen names onward.
 */
#include "game/board/LevelStartOption.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/GameConstants.h"
#include "game/board/LevelPrefetch.h"
#include "game/framework/GameState.h"
#include "game/framework/ViewManager.h"
#include "game/levels/LevelDefinition.h"
#include "game/services/AssetCache.h"
#include "game/services/SaveManager.h"
#include "json/JsonData.h"

namespace game {

void LevelStartOption::Request(int id) {
  engine::GameObject::Create("LevelStartOption")->AddComponent<LevelStartOption>()->levelId = id;
}

bool LevelStartOption::ParseCommandLine(int argc, const char* const* argv, int& id) {
  id = 0;
  for (int i = 1; i < argc; ++i) {
    // One unknown argument, or a --level with nothing after it, refuses the whole command line. A
    // repeated --level is accepted and the last id wins.
    if (std::strcmp(argv[i], "--level") != 0 || i + 1 >= argc) return false;
    const char* text = argv[++i];
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, id);
    // The whole text must be a positive number: "12" passes, "12a" and "0" fail. After a false
    // return id is not reset; "12a" leaves 12 in it.
    if (ec != std::errc() || ptr != end || id <= 0) return false;
  }
  return true;
}

void LevelStartOption::Update() {
  const ViewBase* menu = ViewManager::Find(GameConstants::MainMenuViewName);
  if (!menu || !menu->isOpen) return;  // the game is still starting
  OpenLevel();
  engine::Object::Destroy(gameObject());
}

void LevelStartOption::OpenLevel() {
  std::vector<LevelDefinition> levels;
  if (auto list = AssetCache::GetTextAsset(GameConstants::LevelListAsset)) {
    try {
      if (std::optional<json::JsonData> root = json::JsonData::Parse(list->text)) AppendLevelDefinitions(*root, levels);
    } catch (const json::JsonException& e) {
      engine::Debug::LogWarning(std::string("The level list does not read in full: ") + e.what());
    }
  }
  const LevelDefinition* level = nullptr;
  for (const auto& l : levels) {
    // With duplicate ids the first entry in the list wins.
    if (l.levelId == levelId && !level) level = &l;
  }
  if (!level) {
    engine::Debug::LogWarning("There is no level " + std::to_string(levelId) + " in the level list");
    return;
  }
  SaveManager::TryLoad();
  // GameState is filled before the transition opens, because the transition's signal takes both
  // screen names from there.
  GameState::currentLevel = *level;
  GameState::currentProgress = SaveManager::GetRecord(levelId);
  GameState::nextView = GameConstants::BoardViewName;
  GameState::returnView = GameConstants::MainMenuViewName;
  ViewManager::Open(GameConstants::TransitionViewName);
  LevelPrefetch::Start(*GameState::currentLevel);
}

}  // namespace game
