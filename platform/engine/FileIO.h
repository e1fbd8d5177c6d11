#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe whole-file replacement. The one place with the operating
// system's file calls.
class FileIO {
 public:
  struct ReadResult {
    enum class Status { Missing, Read, Failed };
    Status status = Status::Missing;
    std::string bytes;
    std::string error;  // Failed: why
  };
  // The file's bytes; Missing when there is no file; Failed when it cannot be read or holds
  // more than `maxBytes`.
  static ReadResult ReadAll(const std::string& path, std::size_t maxBytes);

  // Makes the file at `path` hold exactly `bytes`: they go to a new file beside it, are
  // flushed to the disk and the new file is renamed over the old one, so a reader sees the
  // old file or the new one, never a part. On failure the old file is left as it was, the
  // new one removed, and `error` tells why. After a success, the temporary files of earlier
  // replacements of the same file that were cut off before their rename (by a crash) are removed.
  static bool ReplaceAtomically(const std::string& path, std::string_view bytes, std::string* error);

  // The steps of a replacement, for tests that make one fail or stop the process there.
  enum class Step { Create, Write, Flush, Rename };
  // Called before each step; answering false makes the step fail as the system would.
  // An empty hook restores normal work.
  using StepHook = std::function<bool(Step)>;
  static void SetStepHook(StepHook hook);
};

}  // namespace engine
