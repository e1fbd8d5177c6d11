/*
 * Runs the build's jobs incrementally: a job is skipped, and its stored result reused, while its
 * fingerprint matches and its output files exist. RunJobs settles this for each job first, then
 * shares the rest among threads and saves the outcome as JSON for the next run. Workers draw from
 * one atomic counter and write to their own job's slots, so results need no lock.
 */
#include "builder/Jobs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace content {
namespace {

// Uses each input's path, size and modification time, not its bytes, so merely touching a file
// reruns the job. A missing input counts as 0|0, so the print changes once it appears.
std::string Fingerprint(const Job& job) {
  std::string text = job.recipe;
  for (const fs::path& in : job.inputs) {
    std::error_code ec;
    const auto size = fs::file_size(in, ec);
    const auto time = fs::last_write_time(in, ec);
    text += "\n" + in.string() + "|" + std::to_string(ec ? 0 : size) + "|" +
            std::to_string(ec ? 0 : time.time_since_epoch().count());
  }
  return HashText(text);
}

Json ToJson(const JobResult& r) {
  return Json{{"manifest", r.manifest}, {"files", r.files}, {"borrowed", r.borrowed}};
}

// On a missing key or wrong type this returns false, perhaps with r partly filled; RunJobs then
// clears the slot.
bool FromJson(const Json& j, JobResult& r) {
  try {
    r.manifest = j.at("manifest");
    r.files = j.at("files").get<std::vector<std::string>>();
    r.borrowed = j.at("borrowed").get<std::vector<std::string>>();
    return r.manifest.is_object();
  } catch (const std::exception&) {
    return false;
  }
}

// A missing or malformed state gives an empty object, so every job runs again.
Json ReadState(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return Json::object();
  try {
    Json state = Json::parse(in);
    if (state.is_object()) return state;
  } catch (const std::exception&) {
  }
  return Json::object();
}

bool FilesPresent(const JobResult& r, const fs::path& dir) {
  return std::all_of(r.files.begin(), r.files.end(), [&](const std::string& f) { return fs::exists(dir / f); });
}

// Deletes the package's files that no job made this time (renamed or dropped
// assets), then the folders left empty.
void RemoveStrays(const fs::path& dir, const std::set<std::string>& keep) {
  std::vector<fs::path> strays;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    if (!keep.count(fs::relative(it->path(), dir).generic_string())) strays.push_back(it->path());
  }
  for (const fs::path& p : strays) fs::remove(p, ec);
  std::vector<fs::path> dirs;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_directory()) dirs.push_back(it->path());
  }
  // A folder sorts before its contents, so in reverse a/b is removed before a, which may then be
  // empty too.
  std::sort(dirs.rbegin(), dirs.rend());  // deepest first
  for (const fs::path& d : dirs) {
    if (fs::is_empty(d, ec)) fs::remove(d, ec);
  }
}
}  // namespace

bool Fail(const std::string& what) {
  std::fprintf(stderr, "content_builder: %s\n", what.c_str());
  return false;
}

std::string HashText(std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// A file that cannot be opened hashes as its path, without reporting an error.
std::string HashFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return HashText(path.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return HashText(bytes.str());
}

bool RunJobs(std::vector<Job>& jobs, const BuildOptions& options, std::vector<JobResult>& results) {
  const Json previous = ReadState(options.stateFile);
  const Json& before = previous.contains("jobs") ? previous["jobs"] : Json::object();
  results.assign(jobs.size(), {});
  std::vector<std::string> prints(jobs.size());
  std::vector<std::size_t> todo;
  std::set<std::string> ids;
  bool ok = true;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    // Jobs with the same id would share one state entry, so a duplicate ends the run before any
    // job starts.
    if (!ids.insert(jobs[i].id).second) ok = Fail("two jobs make " + jobs[i].id);
    prints[i] = Fingerprint(jobs[i]);
    const auto old = before.find(jobs[i].id);
    if (old != before.end() && old->value("fingerprint", "") == prints[i] && old->contains("result") &&
        FromJson((*old)["result"], results[i]) && FilesPresent(results[i], options.packageDir)) {
      continue;
    }
    results[i] = {};
    todo.push_back(i);
  }
  if (!ok) return false;
  // Costliest first, so that a long job does not start last and hold up the end.
  std::stable_sort(todo.begin(), todo.end(), [&](std::size_t a, std::size_t b) { return jobs[a].cost > jobs[b].cost; });

  std::atomic<std::size_t> next{0};
  // Not a vector of bool: that packs bits, and threads setting neighbouring flags would race.
  std::vector<char> failed(jobs.size(), 0);
  std::mutex logLock;
  auto worker = [&] {
    for (std::size_t k = next++; k < todo.size(); k = next++) {
      const std::size_t i = todo[k];
      const auto start = std::chrono::steady_clock::now();
      bool done = false;
      try {
        done = jobs[i].run(results[i]);
      } catch (const std::exception& e) {
        // An exception leaving a pool thread would end the program, so it becomes an ordinary
        // failure.
        done = Fail(jobs[i].id + ": " + e.what());
      }
      failed[i] = done ? 0 : 1;
      if (options.verbose) {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::lock_guard<std::mutex> hold(logLock);
        std::printf("  %-40s %6.2f s%s\n", jobs[i].id.c_str(), s, done ? "" : "  FAILED");
      }
    }
  };
  // The calling thread works too: with 8 threads allowed and 3 jobs to do, n is 3 and the pool
  // holds 2.
  const int n = std::max(1, std::min<int>(options.threads, static_cast<int>(todo.size())));
  std::vector<std::thread> pool;
  for (int t = 1; t < n; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();

  Json state = {{"jobs", Json::object()}};
  std::set<std::string> keep;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    // Without a state entry a failed job runs again next time, while the finished ones are still
    // saved.
    if (failed[i]) {
      ok = false;
      results[i] = {};
      continue;
    }
    state["jobs"][jobs[i].id] = {{"fingerprint", prints[i]}, {"result", ToJson(results[i])}};
    keep.insert(results[i].files.begin(), results[i].files.end());
  }
  if (options.verbose) std::printf("content_builder: %zu of %zu jobs ran\n", todo.size(), jobs.size());
  keep.insert("manifest.json");
  keep.insert("credits.txt");
  // After a failure, keep lacks the failed jobs' files, so a clean-up would delete their earlier
  // output.
  if (ok) RemoveStrays(options.packageDir, keep);
  fs::create_directories(options.stateFile.parent_path());
  std::ofstream(options.stateFile) << state.dump(1) << "\n";
  return ok;
}

}  // namespace content
