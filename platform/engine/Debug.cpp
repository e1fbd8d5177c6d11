/*
 * Sends each log message to stderr and to one replaceable sink, both governed by process-wide
 * state. The three level methods all go through Write, which checks the echo flag and the sink
 * independently. LogCapture swaps its own sink in for its lifetime and puts the earlier one back.
 */
#include "engine/Debug.h"

#include <cstdio>

namespace engine {
namespace {
Debug::Sink& CurrentSink() {
  static Debug::Sink sink;
  return sink;
}
bool& Echo() {
  static bool echo = true;
  return echo;
}
const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Log: return "[info] ";
    case LogType::Warning: return "[warning] ";
    case LogType::Error: return "[error] ";
  }
  return "";
}
}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

void Debug::Write(LogType type, std::string_view message) {
  if (Echo()) {
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
  }
  if (CurrentSink()) CurrentSink()(type, std::string(message));
}

void Debug::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Debug::SetEcho(bool echo) { Echo() = echo; }

// The old sink is copied in the initialiser, before SetSink overwrites it.
LogCapture::LogCapture(bool echo) : previous_(CurrentSink()) {
  Debug::SetEcho(echo);
  // The sink holds this object's address, so nested captures must end in reverse order of
  // creation.
  Debug::SetSink([this](LogType type, const std::string& message) {
    entries_.push_back({type, message});
  });
}

LogCapture::~LogCapture() {
  Debug::SetSink(previous_);
  Debug::SetEcho(true);
}

int LogCapture::Count(LogType type) const {
  int n = 0;
  for (const auto& e : entries_) n += e.type == type ? 1 : 0;
  return n;
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
  for (const auto& e : entries_) {
    if (e.type == type && e.message.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
