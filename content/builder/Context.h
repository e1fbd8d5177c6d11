#pragma once
#include <string>
#include <vector>

#include "builder/Jobs.h"

namespace content {

// Where the build reads and writes, shared by the job makers.
struct BuildContext {
  fs::path contentDir;   // content/ of the source tree
  fs::path packageDir;   // the package being built
  fs::path workDir;      // scratch files between builds (designer scenes, state)
  fs::path layoutTool;   // the layout tool's command-line program
  int threads = 1;

  // The hash of builder sources by file name (content/builder/<name>), for recipes:
  // a job's result changes when the code that makes it changes.
  std::string SourceHash(const std::vector<std::string>& names) const;
};

// Jobs for the entries of content/package.json: drawn pictures, sounds, copies.
bool AddPackageJobs(const BuildContext& ctx, const Json& packageSource, std::vector<Job>& jobs);

// The file part of a path.
std::string BaseName(const std::string& path);

}  // namespace content

namespace content {

// Jobs for content/levels/levels.json: each level cut, packed, previewed and
// exported by the layout tool; the level list; the music.
bool AddLevelJobs(const BuildContext& ctx, const Json& levels, std::vector<Job>& jobs);

// Jobs for content/levels/music.json: the tracks, copied once each, under the
// menu's, the random and (with the levels) every level's location.
bool AddMusicJobs(const BuildContext& ctx, const Json& music, const Json* levels, std::vector<Job>& jobs);

// Runs a program with its arguments (no shell) and waits; true when it exits 0.
// Its output goes to 'log'.
bool RunProgram(const std::vector<std::string>& argv, const fs::path& log);

}  // namespace content
