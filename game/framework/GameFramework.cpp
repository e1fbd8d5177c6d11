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
// The window size the canvas and the layers were last sized for.
int sizedWidth = 0, sizedHeight = 0;

// scale = min(w / 3840, h / 2160); the canvas is the window over the scale. A window of no
// size (minimised) keeps the last canvas. False when nothing was computed.
bool ComputeCanvasSize() {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  if (w <= 0 || h <= 0) return false;
  const float scale = std::min(static_cast<float>(w) / 3840.0f, static_cast<float>(h) / 2160.0f);
  ViewManager::canvasWidth = static_cast<float>(w) / scale;
  ViewManager::canvasHeight = static_cast<float>(h) / scale;
  engine::Debug::Log("Screen scale " + std::to_string(scale));
  sizedWidth = w;
  sizedHeight = h;
  return true;
}

// The start-up sizing again whenever the window's size has changed since: the layers and the
// open screens take the new canvas size.
void FollowWindowSize() {
  if (!ViewManager::uiRoot) return;
  if (engine::Screen::width() == sizedWidth && engine::Screen::height() == sizedHeight) return;
  if (ComputeCanvasSize()) ViewManager::ApplyCanvasSize();
}
}  // namespace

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
  ComputeCanvasSize();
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
  FollowWindowSize();
  const float now = engine::Time::time();
  const float dt = now - lastTickTime;
  lastTickTime = now;
  ViewManager::TickAll(dt);
}

void GameFramework::FrameUpdate() {
  Touch();
  FollowWindowSize();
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
  sizedWidth = sizedHeight = 0;
  lastTickTime = 0;
}

}  // namespace game
