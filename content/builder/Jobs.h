#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace content {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// What one job leaves behind: kept in the build state, so a job that is up to
// date gives the same results without running.
struct JobResult {
  Json manifest = Json::object();       // manifest entries: location -> entry
  std::vector<std::string> files;       // package-relative files the job wrote
  std::vector<std::string> borrowed;    // files of other packages it took (for the credits)
};

// One unit of the package build. It runs again when its fingerprint (the recipe
// text and the sizes and times of its inputs) changes or a file it wrote is gone.
struct Job {
  std::string id;                       // unique, names the job in the build state
  std::string recipe;                   // everything besides the inputs that decides the result
  std::vector<fs::path> inputs;         // files it reads
  double cost = 1;                      // rough run time; costly jobs start first
  std::function<bool(JobResult&)> run;  // writes the files; false (after a message) on failure
};

struct BuildOptions {
  fs::path packageDir;
  fs::path stateFile;  // the jobs' fingerprints and results from the previous build
  int threads = 1;
  bool verbose = false;
};

// Runs the jobs that are not up to date in parallel, reuses the results of the
// others, removes package files that no job made, and saves the new state.
// Answers every job's result, in job order; false when a job failed (its
// result is then empty and it runs again next time).
bool RunJobs(std::vector<Job>& jobs, const BuildOptions& options, std::vector<JobResult>& results);

// A 64-bit FNV-1a hash as 16 hex digits: fingerprints of recipes and sources.
std::string HashText(std::string_view text);
// The hash of a file's bytes; of the path alone when it cannot be read.
std::string HashFile(const fs::path& path);

// Reports a failure on stderr and answers false.
bool Fail(const std::string& what);

}  // namespace content
