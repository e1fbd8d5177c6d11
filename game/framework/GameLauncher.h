#pragma once
#include <memory>

#include "assets/AsyncOperation.h"
#include "engine/MonoBehaviour.h"

namespace game {

// The scene's entry into the game: brings the asset package up, starts the
// framework, and forwards the per-frame and pause callbacks to it.
class GameLauncher : public engine::MonoBehaviour {
 public:
  // The canvas object under which the layers are made; also the audio host.
  engine::Ref<engine::GameObject> uiRoot;

  void Start() override;
  void StartGame();
  void ForwardFrameUpdate();
  void ForwardTick();
  void ForwardPause(bool paused);

  // The tick runs in Update, where key presses of this frame are visible; the
  // screens' frame update follows in LateUpdate.
  void Update() override { ForwardTick(); }
  void LateUpdate() override { ForwardFrameUpdate(); }
  void OnApplicationPause(bool paused) override { ForwardPause(paused); }

  void Configure(engine::SettingsReader& settings) override;
};

// The start coroutine: state 0 starts the package's offline initialisation and
// waits for it; state 1 makes it the default package and starts the game.
class LauncherStartRoutine final : public engine::IEnumerator {
 public:
  explicit LauncherStartRoutine(GameLauncher* owner) : launcher(owner) {}

  int state = 0;  // 0 before the first step, 1 waiting for the package, -1 finished
  std::shared_ptr<assets::InitializationOperation> current;
  engine::Ref<GameLauncher> launcher;

  bool MoveNext() override;
  engine::YieldInstruction* Current() const override;
};

}  // namespace game
