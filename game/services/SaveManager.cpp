#include "game/services/SaveManager.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FileIO.h"
#include "game/GameConstants.h"

namespace game {
namespace {
// Far above any real save (a few bytes per placed piece); keeps a stray huge file out of memory.
constexpr std::size_t SaveFileMaxBytes = 16u << 20;

PlayerSaveData& Data() {
  static PlayerSaveData data;
  return data;
}

// Set when a load found a save file it could not read (permissions, a lock, its size) or
// could not keep a copy of: saving over it would destroy progress that may still be there.
// Cleared by a load that reads the file, at the latest at the next start.
bool& KeepFile() {
  static bool keep = false;
  return keep;
}
}  // namespace

PlayerSaveData& SaveManager::data() { return Data(); }

std::string SaveManager::SavePath() {
  return engine::Application::persistentDataPath() + std::string(GameConstants::SaveFolderSeparator) +
         std::string(GameConstants::SaveFileName);
}

void SaveManager::Save(const PlayerSaveData& graph) {
  std::string path = SavePath();
  if (KeepFile()) {
    engine::Debug::LogWarning("Not saving: the save file " + path +
                              " could not be read, so it is left as it is; the progress stays in memory");
    return;
  }
  std::string error;
  if (!engine::FileIO::ReplaceAtomically(path, SaveSerializer::Serialize(graph), &error)) {
    engine::Debug::LogError("Could not write the save file " + path + ": " + error);
  }
}

std::optional<SavedObject> SaveManager::Load() {
  std::string path = SavePath();
  auto file = engine::FileIO::ReadAll(path, SaveFileMaxBytes);
  using Status = engine::FileIO::ReadResult::Status;
  KeepFile() = file.status == Status::Failed;
  if (file.status == Status::Missing) return std::nullopt;
  if (file.status == Status::Failed) {
    engine::Debug::LogWarning("Could not read the save file " + path + ": " + file.error +
                              "; it is not saved over while it cannot be read, and progress stays in memory");
    return std::nullopt;
  }
  if (file.bytes.empty()) return std::nullopt;
  std::string error;
  auto saved = SaveSerializer::Deserialize(std::move(file.bytes), &error);
  if (!saved) {
    // The next save replaces the file; keep its bytes aside so no progress is lost for good.
    // Read again rather than copy every load: this path is rare.
    const std::string keep = path + std::string(GameConstants::UnreadableSaveSuffix);
    std::string copyError;
    auto again = engine::FileIO::ReadAll(path, SaveFileMaxBytes);
    const bool kept = again.status == Status::Read && engine::FileIO::ReplaceAtomically(keep, again.bytes, &copyError);
    if (again.status != Status::Read) copyError = again.error;
    KeepFile() = !kept;  // without a copy, the file itself is all there is
    engine::Debug::LogWarning("Could not decode the save file " + path + ": " + error +
                              (kept ? "; its bytes are kept in " + keep
                                    : "; keeping a copy failed (" + copyError + "), so it is not saved over"));
  }
  return saved;
}

bool SaveManager::TryLoad() {
  auto saved = Load();
  if (!saved) return false;
  if (saved->saveData) Data() = std::move(*saved->saveData);
  return true;
}

void SaveManager::SaveSettings(float music, float sound, bool fullScreen) {
  Data().musicVolume = music;
  Data().soundVolume = sound;
  Data().fullScreen = fullScreen;
  Save(Data());
}

void SaveManager::ClearFirstPlay() {
  Data().showFirstPlayHint = false;
  Save(Data());
}

void SaveManager::CompleteLevel(int32_t levelId, int32_t seconds) {
  if (auto record = GetRecord(levelId)) {
    record->resumeTime = 0;
    record->placedPieces.Clear();
    record->completed = true;
    record->completionTime = seconds;
  }
  Save(Data());
}

void SaveManager::MarkPiecePlaced(int32_t levelId, int32_t pieceIndex, int32_t seconds) {
  auto record = GetRecord(levelId);
  if (!record) {
    record = std::make_shared<LevelProgressRecord>();
    record->levelId = levelId;
    Data().levels.Add(record);
  }
  record->placedPieces.Set(pieceIndex, true);
  record->resumeTime = seconds;
  Save(Data());
}

std::shared_ptr<LevelProgressRecord> SaveManager::GetRecord(int32_t levelId) {
  for (const auto& record : Data().levels) {
    if (record->levelId == levelId) return record;
  }
  return nullptr;
}

void SaveManager::Reset() {
  Data() = PlayerSaveData{};
  KeepFile() = false;
}

}  // namespace game
