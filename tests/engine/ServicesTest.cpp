/*
 * Checks the engine's static services: random numbers, time, screen, the data folder and logging.
 * Their state belongs to the process rather than to an object, so the tests seed, set or restore
 * what they depend on.
 */
#include <cstdlib>
#include <filesystem>
#include <set>

#include "EngineTest.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"

using namespace engine;

namespace {
class ServicesTest : public EngineTest {};
}  // namespace

TEST_F(ServicesTest, RandomIntegerRangeExcludesUpperBound) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 4000; ++i) {
    const int v = Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 4u);
  // An empty range returns its lower bound, although the upper bound is otherwise excluded.
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 1000; ++i) {
    const int v = Random::Range(-3, -1);
    ASSERT_TRUE(v == -3 || v == -2);
  }
}

TEST_F(ServicesTest, RandomFloatRangeIncludesBothBounds) {
  Random::InitState(11);
  // Started at the opposite ends of 0 to 1, so the first samples replace them. With 200000 even
  // draws about 20 fall below 1e-4, so both limits are reached comfortably.
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    const float v = Random::Range(-50.0f, 50.0f);
    ASSERT_GE(v, -50.0f);
    ASSERT_LE(v, 50.0f);
    lo = std::min(lo, Random::value());
    hi = std::max(hi, Random::value());
  }
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1 - 1e-4f);
}

TEST_F(ServicesTest, RandomIsRepeatableFromASeed) {
  Random::InitState(42);
  const int a = Random::Range(0, 1000000);
  const float b = Random::Range(0.0f, 1.0f);
  Random::InitState(42);
  // The calls must come in the same order as before, because each draw moves the generator on.
  EXPECT_EQ(Random::Range(0, 1000000), a);
  EXPECT_EQ(Random::Range(0.0f, 1.0f), b);
}

TEST_F(ServicesTest, TimeAdvancesByFrame) {
  PlayerLoop::Run(4, 0.25f);
  EXPECT_FLOAT_EQ(Time::time(), 1.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
  EXPECT_EQ(Time::frameCount(), 4);
}

TEST_F(ServicesTest, ScreenRequestsGoToTheWindowWhenThereIsOne) {
  Screen::SetResolution(1280, 720, true);
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_TRUE(Screen::fullScreen());
  int asked = 0;
  // With a handler installed, SetResolution only passes the request on; width stays 1280 until
  // ReportSize delivers the real size.
  Screen::SetRequestHandler([&](int w, int, bool) { asked = w; });
  Screen::SetResolution(800, 600, false);
  EXPECT_EQ(asked, 800);
  EXPECT_EQ(Screen::width(), 1280) << "the window reports the real size";
  Screen::ReportSize(800, 600);
  EXPECT_EQ(Screen::width(), 800);
}

TEST_F(ServicesTest, PersistentDataFolderIsMadeOnDemand) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folders.
  const fs::path base = fs::temp_directory_path() / ("puzzle-app-" + std::to_string(::getpid()));
  // Starting without the folder means that finding it later proves the call created it.
  fs::remove_all(base);
  ::setenv("XDG_DATA_HOME", base.c_str(), 1);
  Application::SetFolderName("PuzzleTest");
  const std::string path = Application::persistentDataPath();
  EXPECT_EQ(path, (base / "PuzzleTest").string());
  EXPECT_TRUE(fs::is_directory(path));
  // An explicit path is returned as given, with no folder name appended.
  Application::SetPersistentDataPath((base / "override").string());
  EXPECT_EQ(Application::persistentDataPath(), (base / "override").string());
  fs::remove_all(base);
  ::unsetenv("XDG_DATA_HOME");
  // The name outlives this test, so "PuzzleTest" must not remain set for later ones.
  Application::SetFolderName("PicturePuzzle");
}

TEST_F(ServicesTest, LogCaptureSeesEveryLevel) {
  LogCapture log;
  Debug::Log("hello");
  Debug::LogWarning("careful");
  Debug::LogError("broken");
  EXPECT_EQ(log.Count(LogType::Log), 1);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_TRUE(log.Contains(LogType::Error, "broken"));
}
