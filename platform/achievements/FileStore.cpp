/*
 * Keeps the unlocked achievements in memory and writes them to one JSON file in the persistent
 * data folder. Init has to succeed first and loads the file; SetAchievement changes only the list
 * in memory, and StoreStats writes the whole list out. A file that cannot be read is renamed, and
 * if that fails too, blocked_ makes StoreStats refuse until a fresh Init after Shutdown.
 */
#include "achievements/FileStore.h"

#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FileIO.h"

namespace achievements {

namespace {
constexpr std::size_t kMaxFileBytes = 1 << 20;

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  char text[32] = "";
  if (const std::tm* utc = std::gmtime(&now)) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", utc);
  return text;
}

// The unlocks of a file's text; false when the text is not a file of ours.
bool Parse(const std::string& bytes, std::vector<FileStore::Unlock>& out) {
  // With exceptions off, malformed text gives a discarded value, which fails the object check
  // below.
  const auto root = nlohmann::json::parse(bytes, nullptr, false);
  if (!root.is_object() || !root.contains("achievements") || !root["achievements"].is_array()) return false;
  for (const auto& entry : root["achievements"]) {
    // One malformed entry rejects the whole file; entries already added stay in the output, which
    // is why Load clears the list on failure.
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        !entry.contains("unlockTime") || !entry["unlockTime"].is_string()) {
      return false;
    }
    FileStore::Unlock u{entry["name"].get<std::string>(), entry["unlockTime"].get<std::string>()};
    if (u.name.empty()) return false;
    bool known = false;
    for (const auto& have : out) known = known || have.name == u.name;
    // A repeated name keeps its first unlock time.
    if (!known) out.push_back(std::move(u));
  }
  return true;
}
}  // namespace

std::string FileStore::FilePath() { return engine::Application::persistentDataPath() + "/" + FileName; }

bool FileStore::Init() {
  // A second call must not load again, or unlocks not yet stored would be lost.
  if (initialized_) return true;
  const std::string folder = engine::Application::persistentDataPath();
  std::error_code ec;
  // The folder is not created here; initialized_ stays false, so a later call can try again.
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return false;
  unlocked_.clear();
  blocked_ = false;
  Load(FilePath());
  initialized_ = true;
  return true;
}

void FileStore::Load(const std::string& path) {
  using Status = engine::FileIO::ReadResult::Status;
  auto file = engine::FileIO::ReadAll(path, kMaxFileBytes);
  // No file yet is the normal first run: the list starts empty and storing stays allowed.
  if (file.status == Status::Missing) return;
  std::string why = file.error;
  if (file.status == Status::Read) {
    if (Parse(file.bytes, unlocked_)) return;
    unlocked_.clear();
    why = "not an achievements file";
  }
  // Moved, not copied: this also works for a file we may not read, and the
  // next store cannot overwrite what the player had.
  const std::string aside = path + UnreadableSuffix;
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    blocked_ = true;
    engine::Debug::LogWarning("Could not read the achievements file " + path + " (" + why +
                              ") nor move it aside: " + ec.message() + "; achievements are not kept this run");
    return;
  }
  engine::Debug::LogWarning("Could not read the achievements file " + path + " (" + why + "); it is kept as " +
                            aside + " and achievements start empty");
}

void FileStore::RunFrame() {
  if (initialized_) pending_ = 0;
}

bool FileStore::SetAchievement(const char* apiName) {
  if (!initialized_ || !apiName || !*apiName) return false;
  for (const auto& u : unlocked_) {
    // Already unlocked counts as success and keeps the first time.
    if (u.name == apiName) return true;
  }
  unlocked_.push_back({apiName, UtcNow()});
  engine::Debug::Log(std::string("Achievement unlocked: ") + apiName);
  return true;
}

bool FileStore::StoreStats() {
  if (!initialized_) return false;
  // Counted before the write, so failed stores count too; RunFrame sets the count back to zero.
  ++pending_;
  const std::string path = FilePath();
  if (blocked_) {
    Warn("Achievements are not stored: " + path + " could not be read and is still in the way");
    return false;
  }
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& u : unlocked_) list.push_back({{"name", u.name}, {"unlockTime", u.unlockTime}});
  const nlohmann::ordered_json root = {{"achievements", list}};
  std::string error;
  if (!engine::FileIO::ReplaceAtomically(path, root.dump(2) + "\n", &error)) {
    Warn("Could not store achievements in " + path + ": " + error);
    return false;
  }
  return true;
}

void FileStore::Shutdown() {
  // Nothing is written here, so StoreStats has to come first for unlocks that are to be kept.
  initialized_ = false;
  hook_ = nullptr;
  pending_ = 0;
  unlocked_.clear();
}

// The hook replaces the log when set, and its text pointer is good only during the call.
void FileStore::Warn(const std::string& text) const {
  if (hook_) {
    hook_(1, text.c_str());
  } else {
    engine::Debug::LogWarning(text);
  }
}

}  // namespace achievements
