#pragma once
#include "achievements/StoreClient.h"
#include "engine/MonoBehaviour.h"

namespace game {

// The one live connection to the store client: starts it (once per run),
// installs its warning hook, pumps its callbacks every frame and shuts it down.
// Placed in the game's scene; when it is missing, the first achievement report
// creates it.
class SteamService : public engine::MonoBehaviour {
 public:
  static engine::Ref<SteamService> instance;
  // The client was started successfully once during this run.
  static bool everInitialized;

  // This service started the client; no client call is made while false.
  bool initialized = false;
  // Held for as long as the client may call it.
  achievements::WarningMessageHook warningHook = nullptr;

  // The live service, created on an object of its own when there is none.
  static SteamService* Instance();
  static bool Initialized();
  static void OnSteamWarning(int severity, const char* text);
  static void ResetStatics();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
};

// What the board calls when a level is completed for the first time.
class AchievementReporter {
 public:
  static void UnlockLevelAchievement(int levelId);
};

}  // namespace game
