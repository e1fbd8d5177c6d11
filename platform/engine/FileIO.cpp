/*
 * Reads whole files under a size limit and replaces them by writing a temporary file, flushing it
 * and renaming it over the target. The replacement exists once for Windows and once for POSIX,
 * with the same order of steps, and each step first asks an optional process-wide hook. Temporary
 * names carry the process id and a counter; the clean-up after a successful rename parses the id
 * back to tell leftovers from saves still running in other processes.
 */
#include "engine/FileIO.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <limits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

FileIO::StepHook& Hook() {
  static FileIO::StepHook hook;
  return hook;
}

bool Allowed(FileIO::Step step) { return !Hook() || Hook()(step); }

unsigned long ThisProcess() {
#ifdef _WIN32
  return GetCurrentProcessId();
#else
  return static_cast<unsigned long>(getpid());
#endif
}

// Whether a process of that id runs: a temporary file of a live process may be a save under way.
bool ProcessRuns(unsigned long pid) {
#ifdef _WIN32
  HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  // Being denied access proves that the process exists, so its file is kept.
  if (!h) return GetLastError() == ERROR_ACCESS_DENIED;
  // A zero timeout only polls: the handle of a process is signalled once it has ended.
  const bool running = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
  CloseHandle(h);
  return running;
#else
  // To kill, 0 means the caller's own process group, and a value too big for pid_t could turn
  // negative and address a group as well.
  if (pid == 0 || pid > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) return false;
  // Signal 0 sends nothing and only tests existence; EPERM means the process exists but belongs to
  // someone else.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

// Temporary files of earlier replacements of `path` that never reached their rename (the
// process died first): those of this process, and of processes that have gone.
void RemoveStrayTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  const std::string prefix = target.filename().string() + ".tmp-";
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    // <name>.tmp-<pid>-<counter>
    unsigned long pid = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [rest, err] = std::from_chars(first, last, pid);
    // For the target "save.dat", "save.dat.tmp-412-3" parses as 412 and stops at the dash, so it
    // counts. "save.dat.tmp-412" ends right after the number and "save.dat.tmp-x-1" has none, so
    // both are left alone.
    if (err != std::errc() || rest == first || rest == last || *rest != '-') continue;
    if (pid != ThisProcess() && ProcessRuns(pid)) continue;
    std::error_code removeError;
    fs::remove(it->path(), removeError);
  }
}

// The temporary file sits in the target's own folder, which keeps the later rename within one file
// system. The atomic counter gives each call in this process a different name.
std::string TempPath(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp-" + std::to_string(ThisProcess()) + "-" + std::to_string(counter++);
}

}  // namespace

void FileIO::SetStepHook(StepHook hook) { Hook() = std::move(hook); }

FileIO::ReadResult FileIO::ReadAll(const std::string& path, std::size_t maxBytes) {
  ReadResult result;
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  // Tested before ec, because a missing file may set ec too and must be reported as Missing, not
  // Failed.
  if (status.type() == std::filesystem::file_type::not_found) return result;
  // Every early return below reports Failed; only reaching the end turns it into Read.
  result.status = ReadResult::Status::Failed;
  if (ec) {
    result.error = ec.message();
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = std::strerror(errno);
    return result;
  }
  char buffer[65536];
  // The last, short block makes read fail but still leaves a count. A file of 70000 bytes gives
  // 65536, then 4464 through gcount, then 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    // Checked before appending, so the result never grows past the limit; a file of exactly
    // maxBytes passes.
    if (result.bytes.size() + static_cast<std::size_t>(in.gcount()) > maxBytes) {
      result.bytes.clear();
      result.error = "file larger than " + std::to_string(maxBytes) + " bytes";
      return result;
    }
    result.bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) {
    result.bytes.clear();
    result.error = "read error";
    return result;
  }
  result.status = ReadResult::Status::Read;
  return result;
}

#ifdef _WIN32

bool FileIO::ReplaceAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  auto wide = [](const std::string& s) { return std::filesystem::u8path(s).wstring(); };
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + " failed (error " + std::to_string(GetLastError()) + ")";
    return false;
  };
  std::string temp = TempPath(path);
  if (!Allowed(Step::Create)) return fail("create");
  HANDLE h = CreateFileW(wide(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail("create");
  auto abandon = [&](const char* what) {
    // The message is built first, since closing and deleting may change GetLastError.
    bool r = fail(what);
    CloseHandle(h);
    DeleteFileW(wide(temp).c_str());
    return r;
  };
  DWORD written = 0;
  if (!Allowed(Step::Write) || !WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    return abandon("write");
  }
  if (!Allowed(Step::Flush) || !FlushFileBuffers(h)) return abandon("flush");
  // The file was opened without sharing, so it must be closed before it can be moved.
  CloseHandle(h);
  if (!Allowed(Step::Rename) ||
      !MoveFileExW(wide(temp).c_str(), wide(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    bool r = fail("rename");
    DeleteFileW(wide(temp).c_str());
    return r;
  }
  RemoveStrayTemporaries(path);
  return true;
}

#else

bool FileIO::ReplaceAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  auto fail = [&](const char* what, int err) {
    if (error) *error = std::string(what) + ": " + std::strerror(err);
    return false;
  };
  std::string temp;
  int fd = -1;
  // A name already taken (EEXIST) moves on to the next counter value, up to 16 times; any other
  // error ends the attempt at once.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = TempPath(path);
    if (!Allowed(Step::Create)) return fail("create", EIO);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return fail("create", errno);
  }
  if (fd < 0) return fail("create", EEXIST);
  auto abandon = [&](const char* what, int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    return fail(what, err);
  };
  if (!Allowed(Step::Write)) return abandon("write", ENOSPC);
  // write may accept only part of the bytes, so the loop continues from where it stopped; a call
  // interrupted by a signal is repeated.
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("write", errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (!Allowed(Step::Flush)) return abandon("flush", EIO);
  // The data must be on disk before the rename, or a power cut could leave the new name on an
  // incomplete file.
  if (::fsync(fd) != 0) return abandon("flush", errno);
  if (::close(fd) != 0) {
    // Saved before unlink, which may overwrite errno.
    int err = errno;
    ::unlink(temp.c_str());
    return fail("close", err);
  }
  if (!Allowed(Step::Rename)) {
    ::unlink(temp.c_str());
    return fail("rename", EIO);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return fail("rename", err);
  }
  // The rename itself lives in the folder; flushing it makes the new file survive a power cut.
  auto slash = path.find_last_of('/');
  // "save.dat" gives ".", "/save.dat" gives "/", and "data/save.dat" gives "data".
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  // By now this call's own temporary file has been renamed, so the sweep cannot take it.
  RemoveStrayTemporaries(path);
  return true;
}

#endif

}  // namespace engine
