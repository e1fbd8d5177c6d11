#include "game/framework/GameFramework.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/GameConstants.h"
#include "game/board/GameBoardView.h"
#include "game/framework/GameState.h"
#include "game/framework/TransitionView.h"
#include "game/framework/ViewManager.h"
#include "game/screens/HintPopupView.h"
#include "game/screens/LevelSelectView.h"
#include "game/screens/MainMenuView.h"
#include "game/screens/SettingsView.h"
#include "game/services/AudioManager.h"
#include "tween/DOTween.h"

namespace game {

float GameFramework::lastTickTime = 0;

namespace {
bool touched = false;
}

void GameFramework::Touch() {
  if (touched) return;
  touched = true;
  lastTickTime = engine::Time::time();
}

void GameFramework::Init(engine::GameObject* uiRoot) {
  Touch();
  engine::Debug::Log(GameConstants::StartupLogMessage);
  tween::DOTween::SetTweensCapacity(800, 200);
  SetupScreen(uiRoot);
  CreateViews();
  ViewManager::Open(GameConstants::MainMenuViewName);
}

void GameFramework::SetupScreen(engine::GameObject* uiRoot) {
  Touch();
  if (!uiRoot) return;
  const float scale = std::min(static_cast<float>(engine::Screen::width()) / 3840.0f,
                               static_cast<float>(engine::Screen::height()) / 2160.0f);
  ViewManager::canvasWidth = static_cast<float>(engine::Screen::width()) / scale;
  ViewManager::canvasHeight = static_cast<float>(engine::Screen::height()) / scale;
  engine::Debug::Log("Screen scale " + std::to_string(scale));
  ViewManager::Init(uiRoot);
  AudioManager::SetHost(uiRoot);
}

void GameFramework::CreateViews() {
  Touch();
  // Registration order is also the order of the per-frame hooks.
  ViewManager::Register(std::make_unique<GameBoardView>());
  ViewManager::Register(std::make_unique<MainMenuView>());
  ViewManager::Register(std::make_unique<LevelSelectView>());
  ViewManager::Register(std::make_unique<SettingsView>());
  ViewManager::Register(std::make_unique<HintPopupView>());
  ViewManager::Register(std::make_unique<TransitionView>());
}

void GameFramework::Tick() {
  Touch();
  const float now = engine::Time::time();
  const float dt = now - lastTickTime;
  lastTickTime = now;
  ViewManager::TickAll(dt);
}

void GameFramework::FrameUpdate() {
  Touch();
  const float dt = engine::Time::deltaTime();
  ViewManager::FrameUpdateAll(dt);
  AudioManager::PruneFinished(dt);
}

void GameFramework::SetPaused(bool paused) {
  Touch();
  GameState::paused = paused;
}

void GameFramework::Reset() {
  touched = false;
  lastTickTime = 0;
}

}  // namespace game
