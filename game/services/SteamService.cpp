#include "game/services/SteamService.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/GameConstants.h"

namespace game {

engine::Ref<SteamService> SteamService::instance;
bool SteamService::everInitialized = false;

SteamService* SteamService::Instance() {
  if (!instance) {
    engine::GameObject* go = engine::GameObject::Create(std::string(GameConstants::SteamServiceObjectName));
    // Awake and OnEnable run inside the add and make it the instance.
    SteamService* created = go->AddComponent<SteamService>();
    if (!instance) instance = created;
  }
  return instance.get();
}

bool SteamService::Initialized() { return Instance()->initialized; }

void SteamService::OnSteamWarning(int /*severity*/, const char* text) { engine::Debug::LogWarning(text ? text : ""); }

void SteamService::ResetStatics() {
  everInitialized = false;
  instance = nullptr;
}

void SteamService::Awake() {
  if (instance && instance.get() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  instance = this;
  // Logged as the engine logs an error raised in an awake: the rest of the
  // awake is skipped, the caller goes on.
  if (everInitialized) {
    engine::Debug::LogError(GameConstants::SteamDoubleInitMessage);
    return;
  }
  // The engine has a single scene that is never unloaded, so nothing is needed
  // to make this object outlive a scene change; and the client is called
  // directly, with no binding whose structure packing could differ.
  initialized = achievements::Client().Init();
  if (initialized) everInitialized = true;
}

void SteamService::OnEnable() {
  if (!instance) instance = this;
  if (!initialized) return;
  if (!warningHook) {
    warningHook = &SteamService::OnSteamWarning;
    achievements::Client().SetWarningMessageHook(warningHook);
  }
}

void SteamService::Update() {
  if (initialized) achievements::Client().RunFrame();
}

void SteamService::OnDestroy() {
  if (!(instance == engine::Ref<SteamService>(this))) return;
  instance = nullptr;
  if (initialized) achievements::Client().Shutdown();
}

void AchievementReporter::UnlockLevelAchievement(int levelId) {
  SteamService* service = SteamService::Instance();
  if (!service || !service->initialized) return;
  const std::string apiName = std::string(GameConstants::AchievementNamePrefix) + std::to_string(levelId);
  achievements::Client().SetAchievement(apiName.c_str());
  achievements::Client().StoreStats();
}

}  // namespace game
