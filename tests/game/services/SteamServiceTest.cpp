/*
 * Checks when the Steam service starts, pumps and shuts down the store client, and what an
 * achievement report sends to it. A fake client writes its calls into a list owned by the fixture,
 * and the tests compare that list, order included, after adding or destroying services, stepping
 * frames or reporting a level. The service keeps static state that outlives its objects, so the
 * game is reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "achievements/StoreClient.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerLoop.h"
#include "engine/Scene.h"
#include "game/GameConstants.h"
#include "game/services/SteamService.h"
#include "tests/support/GameReset.h"

namespace game::testing {
namespace {

// Records every call the game makes to the store client.
class RecordingClient final : public achievements::StoreClient {
 public:
  // Refers to the fixture's list rather than holding its own, so the calls can still be read after
  // the client is gone. The starts flag is what Init will answer.
  explicit RecordingClient(std::vector<std::string>& calls, bool starts) : calls_(calls), starts_(starts) {}
  bool Init() override {
    calls_.push_back("Init");
    return starts_;
  }
  void RunFrame() override { calls_.push_back("RunFrame"); }
  void SetWarningMessageHook(achievements::WarningMessageHook hook) override {
    calls_.push_back("SetWarningMessageHook");
    // Kept so that a test can raise a warning as the client would.
    hook_ = hook;
  }
  bool SetAchievement(const char* apiName) override {
    calls_.push_back(std::string("SetAchievement ") + apiName);
    return true;
  }
  bool StoreStats() override {
    calls_.push_back("StoreStats");
    return true;
  }
  void Shutdown() override { calls_.push_back("Shutdown"); }

  achievements::WarningMessageHook hook_ = nullptr;

 private:
  std::vector<std::string>& calls_;
  bool starts_;
};

class SteamServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetGame(); }
  void TearDown() override { testsupport::ResetGame(); }
  // Ownership goes to achievements::Install; the returned pointer is for reading hook_ and is good
  // only while that client is alive.
  RecordingClient* Install(bool starts) {
    auto client = std::make_unique<RecordingClient>(calls, starts);
    RecordingClient* raw = client.get();
    achievements::Install(std::move(client));
    return raw;
  }
  // The service starts during AddComponent: tests read initialized right after this returns,
  // before a frame has run.
  static SteamService* PlaceService(const char* name = "Services") {
    return engine::GameObject::Create(name)->AddComponent<SteamService>();
  }

  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(SteamServiceTest, AFirstReportWithNoServiceCreatesItStartsTheClientAndReportsInTheSameCall) {
  Install(true);
  AchievementReporter::UnlockLevelAchievement(7);
  EXPECT_EQ(calls, (Calls{"Init", "SetWarningMessageHook", "SetAchievement LEVEL_7", "StoreStats"}));
  ASSERT_TRUE(SteamService::instance);
  EXPECT_EQ(SteamService::instance->gameObject()->name(), GameConstants::SteamServiceObjectName);
  EXPECT_TRUE(SteamService::everInitialized);
  // Cleared so that the second report shows just its own calls; another Init would appear here.
  calls.clear();
  AchievementReporter::UnlockLevelAchievement(12);
  EXPECT_EQ(calls, (Calls{"SetAchievement LEVEL_12", "StoreStats"})) << "the same service serves the next report";
}

TEST_F(SteamServiceTest, APlacedServicePumpsEveryFrameAndShutsTheClientDownWhenDestroyed) {
  Install(true);
  SteamService* service = PlaceService();
  EXPECT_TRUE(service->initialized);
  engine::PlayerLoop::Run(3, 1.0f / 60);
  EXPECT_EQ(calls, (Calls{"Init", "SetWarningMessageHook", "RunFrame", "RunFrame", "RunFrame"}));
  calls.clear();
  engine::Object::DestroyImmediate(service->gameObject());
  EXPECT_EQ(calls, Calls{"Shutdown"});
  EXPECT_FALSE(SteamService::instance);
}

TEST_F(SteamServiceTest, WhenTheClientDoesNotStartNothingElseIsEverCalled) {
  Install(false);
  SteamService* service = PlaceService();
  EXPECT_FALSE(service->initialized);
  EXPECT_FALSE(SteamService::everInitialized);
  engine::PlayerLoop::Run(2, 1.0f / 60);
  AchievementReporter::UnlockLevelAchievement(7);
  engine::Object::DestroyImmediate(service->gameObject());
  // Neither the frames, the report nor the destruction of the service reaches a client whose Init
  // gave false, so even Shutdown is absent.
  EXPECT_EQ(calls, Calls{"Init"});
}

TEST_F(SteamServiceTest, ASecondServiceDestroysItsOwnObjectAndTheFirstGoesOn) {
  Install(true);
  SteamService* first = PlaceService("First");
  engine::GameObject* second = engine::GameObject::Create("Second");
  second->AddComponent<SteamService>();
  engine::PlayerLoop::Run(1, 1.0f / 60);
  EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
  EXPECT_EQ(SteamService::instance.get(), first);
  EXPECT_EQ(calls, (Calls{"Init", "SetWarningMessageHook", "RunFrame"})) << "started once, pumped once";
}

TEST_F(SteamServiceTest, AServiceMadeAfterTheFirstWasDestroyedCannotStartTheClientAgain) {
  Install(true);
  // Starts the client once and destroys its service. A static record of that start outlives the
  // service, so the one created by the next report logs the error, stays uninitialized and sends
  // nothing.
  engine::Object::DestroyImmediate(PlaceService()->gameObject());
  calls.clear();
  engine::LogCapture log;
  AchievementReporter::UnlockLevelAchievement(3);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, GameConstants::SteamDoubleInitMessage));
  ASSERT_TRUE(SteamService::instance);
  EXPECT_FALSE(SteamService::instance->initialized);
  EXPECT_TRUE(calls.empty());
  SteamService::ResetStatics();
  // The refused service's object is still in the scene and is removed, so the report below has to
  // create a new one. The client installed at the top is the one started again.
  engine::Object::DestroyImmediate(engine::GameObject::Find(GameConstants::SteamServiceObjectName));
  AchievementReporter::UnlockLevelAchievement(3);
  EXPECT_EQ(calls.front(), "Init") << "a reset of the statics allows a new start";
}

TEST_F(SteamServiceTest, AClientWarningIsLoggedAtWarningLevelWithItsText) {
  RecordingClient* client = Install(true);
  PlaceService();
  ASSERT_NE(client->hook_, nullptr);
  // Capturing begins after the service has started, so the single entry expected is the warning
  // itself.
  engine::LogCapture log;
  client->hook_(2, "stats server unreachable");
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].type, engine::LogType::Warning);
  EXPECT_EQ(log.entries()[0].message, "stats server unreachable");
}

}  // namespace
}  // namespace game::testing
