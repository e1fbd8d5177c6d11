/*
 * Drives the save manager inside the fixture's temporary folder, checking both its data in memory
 * and the file it leaves behind. Changing progress or settings writes the file at once; a test
 * then reads it back with Load, which returns a separate result, or with TryLoad, which puts the
 * decoded data in place of the manager's own. The later tests supply empty, broken and foreign
 * files and check what is kept, logged or held back.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/Debug.h"
#include "game/GameConstants.h"
#include "game/services/SaveManager.h"
#include "game/services/SaveSerializer.h"
#include "nrbf/List.h"
#include "nrbf/ObjectWriter.h"
#include "tests/game/services/SaveTestSupport.h"

namespace game::testing {
namespace {

using Pairs = std::vector<std::pair<int32_t, bool>>;

// Reads the save file back through Load. With no save data in it, the expectations fail and a
// default PlayerSaveData is returned, so the caller goes on without touching a null pointer.
PlayerSaveData Loaded() {
  auto saved = SaveManager::Load();
  EXPECT_TRUE(saved.has_value());
  EXPECT_TRUE(saved && saved->saveData);
  return saved && saved->saveData ? std::move(*saved->saveData) : PlayerSaveData{};
}

TEST_F(SaveTest, PathIsTheSaveFileInsideTheDataFolder) {
  std::filesystem::path path = SaveManager::SavePath();
  EXPECT_EQ(SaveManager::SavePath(), folder_ + "/save.dat");
  EXPECT_EQ(path.parent_path(), std::filesystem::path(folder_));
}

TEST_F(SaveTest, FirstRunKeepsDefaultsAndTheFirstPieceWritesOneRecord) {
  EXPECT_FALSE(SaveManager::TryLoad());
  const PlayerSaveData& d = SaveManager::data();
  EXPECT_EQ(d.musicVolume, 1.0f);
  EXPECT_EQ(d.soundVolume, 1.0f);
  EXPECT_TRUE(d.fullScreen);
  EXPECT_TRUE(d.showFirstPlayHint);
  EXPECT_EQ(d.levels.Count(), 0);

  SaveManager::MarkPiecePlaced(4, 17, 33);
  PlayerSaveData file = Loaded();
  ASSERT_EQ(file.levels.Count(), 1);
  EXPECT_EQ(file.levels[0]->levelId, 4);
  EXPECT_EQ(Entries(file.levels[0]->placedPieces), (Pairs{{17, true}}));
  EXPECT_EQ(file.levels[0]->resumeTime, 33);
  EXPECT_FALSE(file.levels[0]->completed);
}

TEST_F(SaveTest, PlacingPiecesKeepsOneEntryPerIndexAndAppendsRecordsInOrder) {
  SaveManager::MarkPiecePlaced(2, 5, 10);
  auto first = SaveManager::GetRecord(2);
  // Placing piece 5 a second time moves the resume time from 10 to 14 but adds no second entry.
  SaveManager::MarkPiecePlaced(2, 5, 14);
  SaveManager::MarkPiecePlaced(9, 1, 3);
  // Levels 2 and 9 plus these six make 8 records; the fifth takes the list past its first capacity
  // of 4.
  for (int i = 0; i < 6; ++i) SaveManager::MarkPiecePlaced(100 + i, 0, 0);  // grows the list past its capacity

  // Records are the very objects of the list, and stay so when the list grows.
  EXPECT_EQ(SaveManager::GetRecord(2), first);
  EXPECT_EQ(SaveManager::data().levels[0], first);
  EXPECT_EQ(Entries(first->placedPieces), (Pairs{{5, true}}));
  EXPECT_EQ(first->resumeTime, 14);
  EXPECT_EQ(SaveManager::GetRecord(77), nullptr);

  PlayerSaveData file = Loaded();
  ASSERT_EQ(file.levels.Count(), 8);
  EXPECT_EQ(file.levels[0]->levelId, 2);
  EXPECT_EQ(file.levels[1]->levelId, 9);
  EXPECT_EQ(file.levels[0]->resumeTime, 14);
  ExpectSameData(file, SaveManager::data());
}

TEST_F(SaveTest, CompletingALevelWithoutARecordChangesNothingButStillWrites) {
  SaveManager::MarkPiecePlaced(1, 0, 5);
  // With the old file gone, the one read back below must come from CompleteLevel, even though
  // level 8 has no record.
  std::filesystem::remove(SaveManager::SavePath());
  SaveManager::CompleteLevel(8, 99);
  EXPECT_EQ(SaveManager::data().levels.Count(), 1);
  EXPECT_FALSE(SaveManager::data().levels[0]->completed);
  PlayerSaveData file = Loaded();
  ExpectSameData(file, SaveManager::data());
}

TEST_F(SaveTest, CompletionReplacesTheTimeClearsTheAttemptAndShrinksTheFile) {
  for (int i = 0; i < 40; ++i) SaveManager::MarkPiecePlaced(3, i, 60 + i);
  SaveManager::CompleteLevel(3, 50);
  for (int i = 0; i < 40; ++i) SaveManager::MarkPiecePlaced(3, i, 200 + i);
  // The second attempt has filled the map with 40 entries again, so completion has something to
  // clear and the file something to lose.
  auto before = std::filesystem::file_size(SaveManager::SavePath());

  SaveManager::CompleteLevel(3, 250);  // longer than the first time, still replaces it
  auto record = SaveManager::GetRecord(3);
  EXPECT_TRUE(record->completed);
  EXPECT_EQ(record->completionTime, 250);
  EXPECT_EQ(record->resumeTime, 0);
  EXPECT_EQ(record->placedPieces.Count(), 0);

  std::string bytes = FileBytes();
  EXPECT_LT(bytes.size(), before);
  EXPECT_EQ(bytes, SaveSerializer::Serialize(SaveManager::data())) << "the file holds exactly the new stream";
  PlayerSaveData file = Loaded();
  ASSERT_EQ(file.levels.Count(), 1);
  EXPECT_TRUE(file.levels[0]->completed);
  EXPECT_EQ(file.levels[0]->completionTime, 250);
  EXPECT_EQ(file.levels[0]->resumeTime, 0);
  EXPECT_EQ(file.levels[0]->placedPieces.Count(), 0);
  EXPECT_GT(file.levels[0]->placedPieces.HashSize(), 0) << "an emptied map keeps its buckets";
}

TEST_F(SaveTest, SettingsAndTheHintFlagAreStoredAsGivenAndSaved) {
  // Both volumes lie outside 0 to 1, so clamping on the way in or in the file would show up here.
  SaveManager::SaveSettings(2.5f, -0.25f, false);
  SaveManager::ClearFirstPlay();
  PlayerSaveData file = Loaded();
  EXPECT_EQ(file.musicVolume, 2.5f);
  EXPECT_EQ(file.soundVolume, -0.25f);
  EXPECT_FALSE(file.fullScreen);
  EXPECT_FALSE(file.showFirstPlayHint);
}

TEST_F(SaveTest, SaveAndLoadGiveBackEqualValuesToTheBit) {
  PlayerSaveData& d = SaveManager::data();
  // Some of these values would be misjudged by ==: -0.0f equals 0.0f, and a NaN differs from
  // itself. ExpectSameData compares the bits, so a lost sign or NaN payload is noticed.
  for (float music : {0.3f, -0.0f, std::numeric_limits<float>::denorm_min(), std::bit_cast<float>(0x7FC01234u)}) {
    SaveManager::SaveSettings(music, std::nextafter(1.0f, 0.0f), false);
    SaveManager::MarkPiecePlaced(-7, std::numeric_limits<int32_t>::min(), 1);
    SaveManager::MarkPiecePlaced(12, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max());
    SaveManager::CompleteLevel(-7, -3);

    PlayerSaveData original = d;
    // Reset drops the state in memory, so what is compared after TryLoad comes from the file.
    SaveManager::Reset();
    ASSERT_TRUE(SaveManager::TryLoad());
    ExpectSameData(SaveManager::data(), original);
  }
}

TEST_F(SaveTest, ALoadReplacesTheWholeGraph) {
  SaveManager::MarkPiecePlaced(5, 1, 2);
  auto held = SaveManager::GetRecord(5);
  ASSERT_TRUE(SaveManager::TryLoad());
  auto fresh = SaveManager::GetRecord(5);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, held) << "records held from before belong to the old graph";
  EXPECT_EQ(Entries(fresh->placedPieces), Entries(held->placedPieces));
}

TEST_F(SaveTest, EmptyOrUndecodableFilesLoadAsNoneAndKeepTheData) {
  SaveManager::SaveSettings(0.5f, 0.5f, true);
  engine::LogCapture log;
  WriteFile("");
  EXPECT_FALSE(SaveManager::Load().has_value());
  EXPECT_FALSE(SaveManager::TryLoad());
  EXPECT_EQ(log.entries().size(), 0u) << "an empty file is no save, not a fault";

  WriteFile("not a save file");
  // Bytes that are no save stream give the same result as an empty file, but log one warning.
  EXPECT_FALSE(SaveManager::TryLoad());
  EXPECT_EQ(SaveManager::data().musicVolume, 0.5f);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);

  SaveManager::ClearFirstPlay();  // the next save replaces the broken file
  EXPECT_FALSE(Loaded().showFirstPlayHint);
}

TEST_F(SaveTest, AnUndecodableFileIsKeptAsideBeforeTheNextSaveReplacesIt) {
  // The space after \x01 ends the hex escape; without it the letter a would be read as a third
  // digit.
  const std::string broken = "\x01 a damaged save";
  WriteFile(broken);
  engine::LogCapture log;
  EXPECT_FALSE(SaveManager::TryLoad());
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, GameConstants::UnreadableSaveSuffix));
  SaveManager::ClearFirstPlay();
  const std::string kept = SaveManager::SavePath() + std::string(GameConstants::UnreadableSaveSuffix);
  std::ifstream in(kept, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, broken);
  EXPECT_FALSE(Loaded().showFirstPlayHint);
}

TEST_F(SaveTest, AnUndecodableFileThatCannotBeKeptAsideIsNotSavedOver) {
  const std::string broken = "\x01 a damaged save";
  WriteFile(broken);
  // Refusing the Create step makes TryLoad's attempt to keep the file aside fail. The hook is
  // removed before ClearFirstPlay, so the file survives because the manager remembers that
  // failure, not because writing is still blocked.
  engine::FileIO::SetStepHook([](engine::FileIO::Step step) { return step != engine::FileIO::Step::Create; });
  engine::LogCapture log;
  EXPECT_FALSE(SaveManager::TryLoad());
  engine::FileIO::SetStepHook({});
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "so it is not saved over"));
  SaveManager::ClearFirstPlay();
  EXPECT_EQ(FileBytes(), broken);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Not saving"));
}

TEST_F(SaveTest, AFileOfAnotherClassLoadsButLeavesTheData) {
  SaveManager::SaveSettings(0.75f, 0.5f, true);
  nrbf::List<int32_t> list({1, 2});
  // A valid stream whose root is a list of integers: it decodes, so Load gives a value, but one
  // with a null saveData and the class name that was found.
  WriteFile(nrbf::ObjectWriter::Serialize(nrbf::RefTo(list)));
  auto saved = SaveManager::Load();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->saveData, nullptr);
  // With position 0, rfind matches at the start or not at all, which makes this a prefix test.
  EXPECT_EQ(saved->typeName.rfind("System.Collections.Generic.List`1", 0), 0u);
  // True here means that the file was decoded, not that its contents replaced the data.
  EXPECT_TRUE(SaveManager::TryLoad());
  EXPECT_EQ(SaveManager::data().musicVolume, 0.75f);
}

}  // namespace
}  // namespace game::testing
