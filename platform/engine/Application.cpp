/*
 * Keeps the quit flag, the folder name and the path overrides in one process-wide state, and works
 * out the two data folders from it at each call. A non-empty override wins over the computed
 * default.
 */
#include "engine/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Debug.h"

namespace engine {
namespace {
struct State {
  std::string folderName = "PicturePuzzle";
  std::string persistentOverride;
  std::string dataOverride;
  bool quit = false;
};
State& S() {
  static State s;
  return s;
}

std::string DefaultPersistentPath() {
  namespace fs = std::filesystem;
  fs::path base;
  // An empty variable counts as unset. With neither variable set, the data goes under the
  // temporary folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local" / "share";
  } else {
    base = fs::temp_directory_path();
  }
  return (base / S().folderName).string();
}
}  // namespace

std::string Application::persistentDataPath() {
  std::string path = S().persistentOverride.empty() ? DefaultPersistentPath() : S().persistentOverride;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // The path is returned even after a failure, so the caller may get a folder that does not exist.
  if (ec) Debug::LogError("Cannot create the data folder " + path + ": " + ec.message());
  return path;
}

std::string Application::dataPath() {
  if (!S().dataOverride.empty()) return S().dataOverride;
  std::error_code ec;
  // On Linux this link names the running executable, so the default does not depend on the working
  // directory unless the link cannot be read.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec).string();
  return exe.parent_path().string();
}

void Application::Quit() { S().quit = true; }
bool Application::isQuitRequested() { return S().quit; }
void Application::SetFolderName(std::string name) { S().folderName = std::move(name); }
void Application::SetPersistentDataPath(std::string path) { S().persistentOverride = std::move(path); }
void Application::SetDataPath(std::string path) { S().dataOverride = std::move(path); }
// The folder name stays as it was set.
void Application::Reset() {
  S().quit = false;
  S().persistentOverride.clear();
  S().dataOverride.clear();
}

}  // namespace engine
