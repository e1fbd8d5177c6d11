/*
 * Shared support for the save tests: a fixture that gives a test its own temporary data folder and
 * resets the save manager around it, helpers that read and write the raw save file without going
 * through the manager, and a comparison of two sets of save data that covers the collections'
 * versions and capacities as well as their contents.
 */
#pragma once
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/FileIO.h"
#include "game/services/PlayerSaveData.h"
#include "game/services/SaveManager.h"

namespace game::testing {

// A fresh persistent data folder and fresh save data for each test.
class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so pattern must be writable and afterwards
    // names the new folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "puzzle-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    engine::Application::SetPersistentDataPath(folder_);
    SaveManager::Reset();
  }
  void TearDown() override {
    // A test may leave a hook or a changed path behind, even when it stops at a failed assertion,
    // so both are put back before the next one.
    engine::FileIO::SetStepHook({});
    engine::Application::SetPersistentDataPath("");
    SaveManager::Reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::string FileBytes() const {
    std::ifstream in(SaveManager::SavePath(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteFile(const std::string& bytes) const {
    // The temporary stream is closed at the end of the statement, so the bytes can be read back
    // right after.
    std::ofstream(SaveManager::SavePath(), std::ios::binary | std::ios::trunc) << bytes;
  }
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_)) names.push_back(e.path().filename().string());
    return names;
  }

  std::string folder_;
};

inline std::vector<std::pair<int32_t, bool>> Entries(const nrbf::Dictionary<int32_t, bool>& d) {
  return {d.begin(), d.end()};
}

// Equal to the bit, including what the stream keeps of the collections.
inline void ExpectSameData(const PlayerSaveData& a, const PlayerSaveData& b) {
  EXPECT_EQ(std::bit_cast<uint32_t>(a.musicVolume), std::bit_cast<uint32_t>(b.musicVolume));
  EXPECT_EQ(std::bit_cast<uint32_t>(a.soundVolume), std::bit_cast<uint32_t>(b.soundVolume));
  EXPECT_EQ(a.fullScreen, b.fullScreen);
  EXPECT_EQ(a.showFirstPlayHint, b.showFirstPlayHint);
  EXPECT_EQ(a.levels.Capacity(), b.levels.Capacity());
  EXPECT_EQ(a.levels.Version(), b.levels.Version());
  // The loop indexes both lists by the count of a, so unequal counts must end the comparison here.
  ASSERT_EQ(a.levels.Count(), b.levels.Count());
  for (int32_t i = 0; i < a.levels.Count(); ++i) {
    const auto& x = *a.levels[i];
    const auto& y = *b.levels[i];
    EXPECT_EQ(x.levelId, y.levelId) << i;
    EXPECT_EQ(x.completed, y.completed) << i;
    EXPECT_EQ(x.completionTime, y.completionTime) << i;
    EXPECT_EQ(x.resumeTime, y.resumeTime) << i;
    EXPECT_EQ(Entries(x.placedPieces), Entries(y.placedPieces)) << i;
    EXPECT_EQ(x.placedPieces.Version(), y.placedPieces.Version()) << i;
    EXPECT_EQ(x.placedPieces.HashSize(), y.placedPieces.HashSize()) << i;
  }
}

}  // namespace game::testing
