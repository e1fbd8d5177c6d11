#pragma once
#include <string>
#include <vector>

#include "achievements/StoreClient.h"

namespace achievements {

// Keeps unlocked achievements in a small JSON file in the player's persistent
// data folder:
//   {"achievements": [{"name": "LEVEL_7", "unlockTime": "2026-05-01T18:03:11Z"}]}
// Start-up succeeds when that folder is usable and reads the file; a file that
// cannot be read or understood is kept aside (FileName + UnreadableSuffix) with
// one warning, and the store starts empty. StoreStats replaces the file
// atomically. Each new unlock logs one information line with its name.
class FileStore final : public StoreClient {
 public:
  static constexpr const char* FileName = "achievements.json";
  static constexpr const char* UnreadableSuffix = ".unreadable";

  struct Unlock {
    std::string name;
    std::string unlockTime;  // UTC, ISO 8601
  };

  bool Init() override;
  void RunFrame() override;
  void SetWarningMessageHook(WarningMessageHook hook) override { hook_ = hook; }
  bool SetAchievement(const char* apiName) override;
  bool StoreStats() override;
  void Shutdown() override;

  // The file in the persistent data folder.
  static std::string FilePath();
  const std::vector<Unlock>& unlocked() const { return unlocked_; }
  bool initialized() const { return initialized_; }
  // Results of StoreStats not yet released by RunFrame.
  int pendingCallbacks() const { return pending_; }

 private:
  void Load(const std::string& path);
  void Warn(const std::string& text) const;

  bool initialized_ = false;
  bool blocked_ = false;  // an unreadable file could not be moved aside
  WarningMessageHook hook_ = nullptr;
  std::vector<Unlock> unlocked_;
  int pending_ = 0;
};

}  // namespace achievements
