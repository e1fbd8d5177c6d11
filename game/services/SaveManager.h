#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/services/PlayerSaveData.h"
#include "game/services/SaveSerializer.h"

namespace game {

// Owns the player's save data, changes it for the screens and writes it whole to the save
// file after every change. Main thread only.
class SaveManager {
 public:
  // The process-wide save data: defaults until a load replaces it.
  static PlayerSaveData& data();
  // The persistent data folder followed by the save file's name.
  static std::string SavePath();

  // Writes `graph` to the save file. The previous file stays whole until the new one is on
  // the disk; a failure is logged and the data in memory keeps the change for the next save.
  // While the last load found a file it could not read, the file is never replaced: each
  // save is skipped with a warning until a load reads it again.
  static void Save(const PlayerSaveData& graph);
  // What the save file holds; none when there is no file, it is empty, cannot be read or
  // cannot be decoded (its bytes are then kept beside it first, as the next save replaces it).
  static std::optional<SavedObject> Load();
  // Replaces the data with the file's PlayerSaveData; false when the file gave nothing.
  static bool TryLoad();

  static void SaveSettings(float music, float sound, bool fullScreen);
  static void ClearFirstPlay();
  static void CompleteLevel(int32_t levelId, int32_t seconds);
  static void MarkPiecePlaced(int32_t levelId, int32_t pieceIndex, int32_t seconds);
  // The first record with the level id, or none.
  static std::shared_ptr<LevelProgressRecord> GetRecord(int32_t levelId);

  // Fresh defaults and nothing learnt of the file, for tests.
  static void Reset();
};

}  // namespace game
