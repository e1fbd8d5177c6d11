// Saving never destroys the previous save: a failing or interrupted save leaves the old
// file whole and loadable.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/FileIO.h"
#include "game/services/SaveManager.h"
#include "tests/game/services/SaveTestSupport.h"

namespace game::testing {
namespace {

using Step = engine::FileIO::Step;

TEST_F(SaveTest, AFailedStepLogsOneErrorKeepsTheOldFileAndTheNextSaveWritesTheChange) {
  for (Step failing : {Step::Create, Step::Write, Step::Flush, Step::Rename}) {
    SCOPED_TRACE(static_cast<int>(failing));
    SaveManager::MarkPiecePlaced(1, 1, 1);
    const std::string old = FileBytes();

    engine::FileIO::SetStepHook([failing](Step step) { return step != failing; });
    engine::LogCapture log;
    SaveManager::MarkPiecePlaced(1, 2, 9);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(FileBytes(), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"}) << "no temporary file is left behind";
    EXPECT_TRUE(SaveManager::GetRecord(1)->placedPieces.ContainsKey(2)) << "the change stays in memory";

    engine::FileIO::SetStepHook({});
    SaveManager::ClearFirstPlay();
    PlayerSaveData file = *SaveManager::Load()->saveData;
    EXPECT_TRUE(file.levels[0]->placedPieces.ContainsKey(2));
    EXPECT_EQ(file.levels[0]->resumeTime, 9);
    SaveManager::Reset();
  }
}

TEST_F(SaveTest, AFolderThatCannotHoldTheFileFailsTheSaveWithoutACrash) {
  std::string notAFolder = folder_ + "/plain-file";
  { std::ofstream(notAFolder) << "x"; }
  engine::Application::SetPersistentDataPath(notAFolder);
  engine::LogCapture log;
  SaveManager::MarkPiecePlaced(1, 1, 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Could not write the save file"));
  EXPECT_EQ(SaveManager::data().levels.Count(), 1);
}

// The process dies after the new stream is on the disk and before the rename.
TEST_F(SaveTest, ASaveInterruptedBeforeTheRenameLeavesTheOldFileIntact) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must share this test's folder
  SaveManager::MarkPiecePlaced(6, 3, 30);
  const std::string old = FileBytes();
  EXPECT_EXIT(
      {
        engine::FileIO::SetStepHook([](Step step) {
          if (step == Step::Rename) _exit(3);
          return true;
        });
        for (int i = 0; i < 50; ++i) SaveManager::MarkPiecePlaced(6, 100 + i, 31);
      },
      ::testing::ExitedWithCode(3), "");

  EXPECT_EQ(FileBytes(), old);
  SaveManager::Reset();
  ASSERT_TRUE(SaveManager::TryLoad());
  auto record = SaveManager::GetRecord(6);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(Entries(record->placedPieces), (std::vector<std::pair<int32_t, bool>>{{3, true}}));
  EXPECT_EQ(FolderEntries().size(), 2u) << "the dead save's temporary file stays beside it";

  SaveManager::MarkPiecePlaced(6, 4, 40);  // until the next save, which it does not hinder
  EXPECT_TRUE(SaveManager::Load()->saveData->levels[0]->placedPieces.ContainsKey(4));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
}

// Temporary files of saves cut off before their rename go at the next successful save; those
// of a save that may be under way in another running process, and other files, stay.
TEST_F(SaveTest, ASuccessfulSaveRemovesOnlyStrayTemporariesOfDeadSaves) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);  // a process id that no longer runs
  const std::string dead = std::to_string(child), self = std::to_string(getpid());
  const struct {
    std::string name;
    bool stays;
  } files[] = {
      {"save.dat.tmp-" + dead + "-0", false},
      {"save.dat.tmp-" + self + "-7", false},
      {"save.dat.tmp-1-0", true},  // init always runs
      {"save.dat.tmp-notes", true},
      {"save.dat.tmp-" + dead, true},
      {"other.dat.tmp-" + dead + "-0", true},
  };
  for (const auto& f : files) std::ofstream(folder_ + "/" + f.name) << "partial";

  engine::FileIO::SetStepHook([](Step step) { return step != Step::Rename; });
  engine::LogCapture log;
  SaveManager::MarkPiecePlaced(1, 1, 1);
  EXPECT_EQ(FolderEntries().size(), std::size(files)) << "a failed save removes nothing";

  engine::FileIO::SetStepHook({});
  SaveManager::MarkPiecePlaced(1, 2, 2);
  for (const auto& f : files) {
    EXPECT_EQ(std::filesystem::exists(folder_ + "/" + f.name), f.stays) << f.name;
  }
  EXPECT_TRUE(std::filesystem::exists(SaveManager::SavePath()));
}

// A save file that is there but cannot be read this run is never saved over: the game plays on
// with the progress in memory and warns at each skipped save, until a load reads the file again.
TEST_F(SaveTest, AFileThatCannotBeReadIsNeverReplaced) {
  SaveManager::MarkPiecePlaced(4, 1, 10);
  const std::string progress = FileBytes();
  // Over the reader's size limit: the saved stream followed by zeros (a sparse file).
  ASSERT_EQ(truncate(SaveManager::SavePath().c_str(), (16 << 20) + 1), 0);
  SaveManager::Reset();

  engine::LogCapture log;
  EXPECT_FALSE(SaveManager::TryLoad());
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Could not read the save file"));
  SaveManager::MarkPiecePlaced(4, 2, 20);
  SaveManager::ClearFirstPlay();
  EXPECT_EQ(log.Count(engine::LogType::Warning), 3) << "one warning a skipped save";
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  EXPECT_EQ(std::filesystem::file_size(SaveManager::SavePath()), (16u << 20) + 1);
  EXPECT_EQ(FileBytes().substr(0, progress.size()), progress);
  EXPECT_TRUE(SaveManager::GetRecord(4)->placedPieces.ContainsKey(2)) << "play goes on in memory";

  // Readable again: the load takes the file's data and saving resumes.
  ASSERT_EQ(truncate(SaveManager::SavePath().c_str(), static_cast<off_t>(progress.size())), 0);
  ASSERT_TRUE(SaveManager::TryLoad());
  EXPECT_FALSE(SaveManager::GetRecord(4)->placedPieces.ContainsKey(2));
  SaveManager::MarkPiecePlaced(4, 3, 30);
  EXPECT_TRUE(SaveManager::Load()->saveData->levels[0]->placedPieces.ContainsKey(3));
}

TEST_F(SaveTest, BytesAfterTheMessageEndAreIgnored) {
  SaveManager::SaveSettings(0.25f, 0.5f, false);
  WriteFile(FileBytes() + std::string("\0\x0B trailing bytes", 18));
  SaveManager::Reset();
  ASSERT_TRUE(SaveManager::TryLoad());
  EXPECT_EQ(SaveManager::data().musicVolume, 0.25f);
  EXPECT_FALSE(SaveManager::data().fullScreen);
}

}  // namespace
}  // namespace game::testing
