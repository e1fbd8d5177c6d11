#pragma once
#include <memory>

namespace achievements {

// The store client's warning hook: called with a severity and a text on the
// thread of the call that raised the warning.
using WarningMessageHook = void (*)(int severity, const char* text);

// Our stand-in for the store client's achievements interface: exactly the
// operations the game uses. Main thread only.
class StoreClient {
 public:
  virtual ~StoreClient() = default;
  // True when the client is ready.
  virtual bool Init() = 0;
  // One frame of callback dispatch: every pending callback message is fetched and released.
  virtual void RunFrame() = 0;
  virtual void SetWarningMessageHook(WarningMessageHook hook) = 0;
  // Marks the achievement with this API name (UTF-8) as unlocked.
  virtual bool SetAchievement(const char* apiName) = 0;
  // Keeps what was set, so it outlasts the run.
  virtual bool StoreStats() = 0;
  virtual void Shutdown() = 0;
};

// The process's client: the file store (FileStore.h) unless another was installed.
StoreClient& Client();
// Installs a client (tests); null puts a fresh file store in place.
void Install(std::unique_ptr<StoreClient> client);

}  // namespace achievements
