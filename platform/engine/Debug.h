#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error };

// The engine's log. Messages go to stderr and to an optional sink that tests read.
class Debug {
 public:
  using Sink = std::function<void(LogType, const std::string&)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void Write(LogType type, std::string_view message);

  // Replaces the sink; an empty sink restores the default (stderr only).
  static void SetSink(Sink sink);
  // Whether messages are echoed to stderr as well (on by default).
  static void SetEcho(bool echo);
};

// Collects every log line written while it lives; restores the previous sink after.
class LogCapture {
 public:
  struct Entry {
    LogType type;
    std::string message;
  };
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  int Count(LogType type) const;
  // Whether some entry of the type contains the text.
  bool Contains(LogType type, std::string_view text) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
  Debug::Sink previous_;
};

}  // namespace engine
