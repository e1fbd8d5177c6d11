// Saving never destroys the previous save: a failing or interrupted save leaves the old
// file whole and loadable.
#include <gtest/gtest.h>

#include <unistd.h>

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

  SaveManager::MarkPiecePlaced(6, 4, 40);  // and does not hinder the next save
  EXPECT_TRUE(SaveManager::Load()->saveData->levels[0]->placedPieces.ContainsKey(4));
}

}  // namespace
}  // namespace game::testing
