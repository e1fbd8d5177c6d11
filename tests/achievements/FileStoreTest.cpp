/*
 * Tests the achievement file store against real files in a temporary folder. The cases follow an
 * unlock from memory to disk and into a second store, then cover unreadable files, an unusable
 * folder, a failing write and the release of store results. Log lines, file contents and the
 * warning hook serve as evidence.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "achievements/FileStore.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FileIO.h"

using achievements::FileStore;
using engine::LogCapture;
using engine::LogType;

namespace {

// At file scope because RecordWarning is a plain function and can capture nothing; SetUp empties
// it for each test.
std::vector<std::string> warnings;

// YYYY-MM-DDTHH:MM:SSZ
bool IsUtcTime(const std::string& t) {
  // A 'd' stands for one digit and any other character for itself. Only the shape is compared, so
  // a month of 99 would pass.
  const std::string shape = "dddd-dd-ddTdd:dd:ddZ";
  if (t.size() != shape.size()) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // The cast matters because isdigit is undefined for negative char values.
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(t[i])) : t[i] != shape[i]) return false;
  }
  return true;
}
void RecordWarning(int /*severity*/, const char* text) { warnings.emplace_back(text); }

// Each test gets its own persistent data folder.
class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "puzzle-achievements-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards the pattern holds the path of the folder it
    // made.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::Application::SetPersistentDataPath(folder);
    warnings.clear();
  }
  void TearDown() override {
    // Cleared here as well, so a test that stops early at a failed assertion leaves no failing
    // step to the next one.
    engine::FileIO::SetStepHook({});
    engine::Application::SetPersistentDataPath("");
    // With an error code, remove_all reports a failed clean-up there instead of throwing.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string Path() const { return folder + "/" + FileStore::FileName; }
  std::string Aside() const { return Path() + FileStore::UnreadableSuffix; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The temporary stream closes at the end of the statement, so the bytes are in the file before a
  // store opens it.
  void Write(const std::string& bytes) const { std::ofstream(Path(), std::ios::binary) << bytes; }
  static std::vector<std::string> Names(const FileStore& store) {
    std::vector<std::string> names;
    for (const auto& u : store.unlocked()) names.push_back(u.name);
    return names;
  }

  std::string folder;
};

TEST_F(FileStoreTest, UnlocksAreStoredWithTheirTimeAndReadAtTheNextStart) {
  FileStore store;
  ASSERT_TRUE(store.Init());
  EXPECT_FALSE(std::filesystem::exists(Path())) << "start-up writes nothing";
  LogCapture log;
  EXPECT_TRUE(store.SetAchievement("LEVEL_7"));
  EXPECT_TRUE(store.SetAchievement("LEVEL_7"));
  EXPECT_TRUE(store.SetAchievement("LEVEL_12"));
  EXPECT_EQ(log.Count(LogType::Log), 2) << "one line per new unlock";
  EXPECT_TRUE(log.Contains(LogType::Log, "LEVEL_7"));
  EXPECT_TRUE(log.Contains(LogType::Log, "LEVEL_12"));
  EXPECT_FALSE(std::filesystem::exists(Path())) << "kept only when the stats are stored";
  EXPECT_TRUE(store.StoreStats());

  const auto file = nlohmann::json::parse(Read(Path()));
  // An assertion, since the lines below index both entries.
  ASSERT_EQ(file["achievements"].size(), 2u);
  EXPECT_EQ(file["achievements"][0]["name"], "LEVEL_7");
  EXPECT_EQ(file["achievements"][1]["name"], "LEVEL_12");
  EXPECT_TRUE(IsUtcTime(file["achievements"][0]["unlockTime"].get<std::string>()));

  store.Shutdown();
  FileStore next;
  ASSERT_TRUE(next.Init());
  EXPECT_EQ(Names(next), (std::vector<std::string>{"LEVEL_7", "LEVEL_12"}));
  // The time comes from the file and is not stamped anew when the store loads.
  EXPECT_EQ(next.unlocked()[0].unlockTime, file["achievements"][0]["unlockTime"]);
  log.Clear();
  next.SetAchievement("LEVEL_7");
  EXPECT_EQ(log.Count(LogType::Log), 0) << "already unlocked in an earlier run";
}

TEST_F(FileStoreTest, AFileThatCannotBeReadIsKeptAsideWithOneWarningAndTheStoreStartsEmpty) {
  // In order: no JSON at all, an entry without its time, an object where the list belongs, a list
  // at the top level, and 2 << 20 = 2097152 spaces.
  const std::string cases[] = {
      "not json",
      R"({"achievements": [{"name": "LEVEL_1"}]})",
      R"({"achievements": {"name": "LEVEL_1", "unlockTime": "x"}})",
      R"([1, 2])",
      std::string(2 << 20, ' '),  // larger than any file of ours
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.substr(0, 40));
    Write(bytes);
    LogCapture log;
    FileStore store;
    ASSERT_TRUE(store.Init());
    EXPECT_TRUE(store.unlocked().empty());
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    // Counts entries of every type, so the warning is the only line logged.
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(Read(Aside()), bytes);
    EXPECT_FALSE(std::filesystem::exists(Path()));
    store.SetAchievement("LEVEL_2");
    EXPECT_TRUE(store.StoreStats());
    EXPECT_EQ(nlohmann::json::parse(Read(Path()))["achievements"].size(), 1u);
    EXPECT_EQ(Read(Aside()), bytes) << "the player's old file is not overwritten";
    // The file set aside stays, so each later case also shows that a newly unreadable file takes
    // the place of the one kept before.
    std::filesystem::remove(Path());
  }
}

TEST_F(FileStoreTest, NothingHappensBeforeStartUpOrWhenTheFolderIsUnusable) {
  FileStore store;
  EXPECT_FALSE(store.SetAchievement("LEVEL_1"));
  EXPECT_FALSE(store.StoreStats());
  EXPECT_FALSE(std::filesystem::exists(Path()));

  const std::string plainFile = folder + "/plain";
  std::ofstream(plainFile) << "x";
  // A path that names a regular file cannot serve as a folder, which makes Init fail.
  engine::Application::SetPersistentDataPath(plainFile);
  LogCapture log;
  EXPECT_FALSE(store.Init());
  EXPECT_FALSE(store.SetAchievement("LEVEL_1"));
  EXPECT_FALSE(store.StoreStats());
}

TEST_F(FileStoreTest, AFailedStoreWarnsThroughTheHookAndKeepsTheUnlockForTheNextStore) {
  FileStore store;
  ASSERT_TRUE(store.Init());
  store.SetWarningMessageHook(&RecordWarning);
  store.SetAchievement("LEVEL_3");
  // Answering false for Rename alone makes the store fail at that step while the others go ahead.
  engine::FileIO::SetStepHook([](engine::FileIO::Step step) { return step != engine::FileIO::Step::Rename; });
  LogCapture log;
  EXPECT_FALSE(store.StoreStats());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(Path()), std::string::npos);
  EXPECT_TRUE(log.entries().empty()) << "the hook decides what is logged";
  engine::FileIO::SetStepHook({});
  // Succeeds without a second SetAchievement, so the entry checked below must have stayed in
  // memory through the failure.
  EXPECT_TRUE(store.StoreStats());
  EXPECT_EQ(nlohmann::json::parse(Read(Path()))["achievements"][0]["name"], "LEVEL_3");
}

TEST_F(FileStoreTest, EachFrameReleasesTheResultsOfTheStoresBeforeIt) {
  FileStore store;
  ASSERT_TRUE(store.Init());
  // Nothing is unlocked here: each store call leaves one result pending even so, and a single
  // RunFrame releases both.
  store.StoreStats();
  store.StoreStats();
  EXPECT_EQ(store.pendingCallbacks(), 2);
  store.RunFrame();
  EXPECT_EQ(store.pendingCallbacks(), 0);
}

}  // namespace
