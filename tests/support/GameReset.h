#pragma once
#include "achievements/StoreClient.h"
#include "assets/YooAssets.h"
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

// Every process-wide service of the game and the engine back at its start state,
// with the game's component types registered and a null audio device.
inline void ResetGame() {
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
}

}  // namespace testsupport
