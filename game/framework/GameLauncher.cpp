/*
 * Runs the start-up as a two-step coroutine and otherwise passes engine callbacks straight to
 * GameFramework. Start hands the work to LauncherStartRoutine, which waits for the asset package
 * and then calls StartGame. The forwarding does not wait for that, so ticks can reach the
 * framework before Init has run.
 */
#include "game/framework/GameLauncher.h"

#include "assets/YooAssets.h"
#include "engine/Prefab.h"
#include "game/GameConstants.h"
#include "game/framework/GameFramework.h"

namespace game {

void GameLauncher::Start() { StartCoroutine(std::make_unique<LauncherStartRoutine>(this)); }

void GameLauncher::StartGame() { GameFramework::Init(uiRoot.get()); }
void GameLauncher::ForwardFrameUpdate() { GameFramework::FrameUpdate(); }
void GameLauncher::ForwardTick() { GameFramework::Tick(); }
void GameLauncher::ForwardPause(bool paused) { GameFramework::SetPaused(paused); }

void GameLauncher::Configure(engine::SettingsReader& settings) {
  MonoBehaviour::Configure(settings);
  settings.ObjectRef("uiRoot", uiRoot);
}

bool LauncherStartRoutine::MoveNext() {
  switch (state) {
    case 0: {
      assets::YooAssets::Initialize();
      assets::ResourcePackage* package = assets::YooAssets::TryGetPackage(GameConstants::AssetPackageName);
      // A package already registered under this name is reused rather than created again.
      if (!package) package = assets::YooAssets::CreatePackage(GameConstants::AssetPackageName);
      current = package->InitializeAsync(assets::OfflinePlayModeParameters{});
      state = 1;
      // True keeps the coroutine alive; the engine waits on the operation in current, then calls
      // again for state 1.
      return true;
    }
    case 1: {
      // The outcome is not examined: a failed package leaves every load empty.
      assets::ResourcePackage* package = assets::YooAssets::GetPackage(GameConstants::AssetPackageName);
      assets::YooAssets::SetDefaultPackage(package);
      current.reset();
      // Set before StartGame, so a further MoveNext ends in the default case and cannot start the
      // game twice.
      state = -1;
      if (launcher) launcher->StartGame();
      return false;
    }
    default:
      return false;
  }
}

engine::YieldInstruction* LauncherStartRoutine::Current() const { return current.get(); }

}  // namespace game
