#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "achievements/StoreClient.h"
#include "assets/YooAssets.h"
#include "engine/Application.h"
#include "engine/AudioDevice.h"
#include "engine/PlayerLoop.h"
#include "game/GameComponents.h"
#include "game/board/PuzzlePiece.h"
#include "game/framework/GameFramework.h"
#include "game/framework/GameState.h"
#include "game/framework/ViewManager.h"
#include "game/services/AssetCache.h"
#include "game/services/AudioManager.h"
#include "game/services/SaveManager.h"
#include "game/services/SteamService.h"
#include "tween/DOTween.h"

namespace testsupport {

// The test process's own persistent data folder, so that no test reads or writes
// the player's real save. Made at first use, removed when the process ends.
inline const std::string& TestDataFolder() {
  struct Folder {
    std::string path;
    Folder() {
      std::string pattern = (std::filesystem::temp_directory_path() / "puzzle-data-XXXXXX").string();
      if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Folder() {
      std::error_code ec;
      if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder folder;
  return folder.path;
}

// Every process-wide service of the game and the engine back at its start state,
// with the game's component types registered, a null audio device and the test
// data folder as the persistent data folder. Its files go too, unless a test
// keeps them to start the game again on what an earlier run saved.
inline void ResetGame(bool keepSavedFiles = false) {
  tween::DOTween::Reset();
  game::ViewManager::Reset();
  engine::ResetEngine();
  game::SteamService::ResetStatics();
  achievements::Install(nullptr);
  game::PuzzlePiece::ResetPool();
  assets::YooAssets::Reset();
  game::AssetCache::Reset();
  game::GameState::Reset();
  game::GameFramework::Reset();
  game::AudioManager::Reset();
  game::SaveManager::Reset();
  engine::AudioDevice::Install(nullptr);
  game::RegisterGameComponents();
  const std::string& folder = TestDataFolder();
  if (!keepSavedFiles) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry, ec);
  }
  engine::Application::SetPersistentDataPath(folder);
}

}  // namespace testsupport
