#pragma once
// Real glibc locales for the culture tests, built from Debian's locale sources (the `locales`
// package) with localedef into a folder of the build tree and reached through LOCPATH: no root
// is needed and the system's own locales are left as they are.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "json/Culture.h"

extern char** environ;

namespace testsupport {

// The folder holding the locale `name` (say "de_DE.UTF-8", made from the source "de_DE"),
// built on first use; empty (with a test failure) when localedef cannot build it.
inline std::string TestLocaleFolder(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(PUZZLE_BINARY_DIR) / "test-locales";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (fs::exists(folder / name / "LC_NUMERIC")) return folder.string();
  // Test processes run side by side: one builds while the others wait for it.
  const std::string lockPath = (folder / ".lock").string();
  const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock >= 0) ::flock(lock, LOCK_EX);
  if (!fs::exists(folder / name / "LC_NUMERIC")) {
    const std::string source = name.substr(0, name.find('.'));
    const fs::path partial = folder / (name + ".partial-" + std::to_string(::getpid()));
    fs::remove_all(partial, ec);
    std::string out = partial.string();
    std::string arg0 = "localedef", i = "-i", f = "-f", charset = "UTF-8", src = source;
    char* argv[] = {arg0.data(), i.data(), src.data(), f.data(), charset.data(), out.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, "localedef", &actions, nullptr, argv, environ) == 0) ::waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    // localedef answers 1 for warnings about the source; what counts is what it wrote.
    if (fs::exists(partial / "LC_NUMERIC")) fs::rename(partial, folder / name, ec);
    fs::remove_all(partial, ec);
  }
  if (lock >= 0) ::close(lock);
  if (!fs::exists(folder / name / "LC_NUMERIC")) {
    ADD_FAILURE() << "localedef could not build " << name << " into " << folder
                  << " (the `locales` package holds its sources; scripts/deps.sh installs it)";
    return {};
  }
  return folder.string();
}

// While it lives, the user's environment names that locale (LC_ALL and LOCPATH), as a player's
// session would, and the culture is read from it anew. The process locale is not touched.
class ScopedUserLocale {
 public:
  explicit ScopedUserLocale(const std::string& name)
      : allBefore_(Get("LC_ALL")), pathBefore_(Get("LOCPATH")), override_(json::Culture::SetCurrent(std::nullopt)) {
    const std::string folder = TestLocaleFolder(name);
    ::setenv("LOCPATH", folder.c_str(), 1);
    ::setenv("LC_ALL", name.c_str(), 1);
  }
  ~ScopedUserLocale() {
    Restore("LC_ALL", allBefore_);
    Restore("LOCPATH", pathBefore_);
    json::Culture::SetCurrent(override_);
  }
  ScopedUserLocale(const ScopedUserLocale&) = delete;
  ScopedUserLocale& operator=(const ScopedUserLocale&) = delete;

 private:
  static std::optional<std::string> Get(const char* key) {
    const char* v = std::getenv(key);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void Restore(const char* key, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(key, value->c_str(), 1);
    } else {
      ::unsetenv(key);
    }
  }
  std::optional<std::string> allBefore_, pathBefore_;
  std::optional<json::Culture> override_;
};

}  // namespace testsupport
