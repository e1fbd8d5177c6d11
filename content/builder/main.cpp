// Builds the game's default asset package from content/: draws the pictures,
// makes the sounds, copies the font, music and data, cuts the levels, and
// writes the package manifest; copies the scenes beside it. Only the jobs whose
// recipe or inputs changed since the last build run, in parallel.
//
//   content_builder <content folder> <package folder> <scene folder>
//                   [--state <file>] [--tool <layout tool>] [-j <threads>] [-v]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "builder/Context.h"
#include "builder/Jobs.h"

using namespace content;

namespace {
// Turns both an unopened file and a parse exception into a reported failure, so callers only test
// the result; out is assigned only after a complete parse.
bool ReadJson(const fs::path& file, Json& out) {
  try {
    std::ifstream in(file);
    if (!in) return Fail("cannot read " + file.string());
    out = Json::parse(in);
    return true;
  } catch (const std::exception& e) {
    return Fail(file.string() + ": " + e.what());
  }
}

// credits.txt: author and licence of every file the jobs took from another
// package, from content/credits.json; a file without a credit fails the build.
bool WriteCredits(const BuildContext& ctx, const std::vector<JobResult>& results) {
  Json credits;
  if (!ReadJson(ctx.contentDir / "credits.json", credits)) return false;
  std::set<std::string> used;
  // The set merges a file borrowed by several jobs into one credit.
  for (const JobResult& r : results) used.insert(r.borrowed.begin(), r.borrowed.end());
  std::string text =
      "Picture Puzzle: credits\n\nThe pictures, sounds, music and font of the game come from Debian packages\n"
      "and are used under their licences, as their copyright files state.\n";
  std::set<std::string> credited;
  std::string package;
  try {
    for (const Json& c : credits.at("credits")) {
      const std::string file = c.at("file").get<std::string>();
      // Entries for files that no job borrowed are passed over before their other fields are read.
      if (!used.count(file)) continue;
      credited.insert(file);
      // The heading is written when the package differs from that of the last used entry, so
      // entries of one package must stand together or its heading repeats. The checked at() comes
      // first because operator[] on a const object needs the key to exist.
      if (c.at("package").get<std::string>() != package) {
        package = c["package"].get<std::string>();
        text += "\nFrom the Debian package " + package + ":\n";
      }
      text += "\n  " + c.at("title").get<std::string>() + ", by " + c.at("author").get<std::string>() + "\n" +
              "    licence: " + c.at("licence").get<std::string>() + "\n" + "    file: " + file + "\n" +
              "    used as: " + c.at("use").get<std::string>() + "\n";
    }
  } catch (const std::exception& e) {
    return Fail(std::string("credits.json: ") + e.what());
  }
  bool ok = true;
  // Goes through the whole set, so one build names every file that lacks a credit.
  for (const std::string& file : used) {
    if (!credited.count(file)) ok = Fail("credits.json names no author and licence for " + file);
  }
  std::ofstream(ctx.packageDir / "credits.txt", std::ios::trunc) << text;
  return ok;
}

bool CopyScenes(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_directories(to, ec);
  bool ok = true;
  for (const auto& f : fs::directory_iterator(from, ec)) {
    // Replaces an existing scene only when the source is newer. An error marks the result and the
    // loop goes on to the next entry.
    fs::copy_file(f.path(), to / f.path().filename(), fs::copy_options::update_existing, ec);
    if (ec) ok = Fail("cannot copy scene " + f.path().string());
  }
  return ok;
}
}  // namespace

// Reads the options, collects the jobs, runs them, then writes credits, manifest and scenes from
// the results. Exits with 2 for bad arguments, 1 for a failed build and 0 for success.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: content_builder <content folder> <package folder> <scene folder>"
                 " [--state <file>] [--tool <layout tool>] [-j <threads>] [-v]\n");
    return 2;
  }
  BuildContext ctx;
  ctx.contentDir = argv[1];
  ctx.packageDir = argv[2];
  const fs::path scenes = argv[3];
  BuildOptions options;
  // Puts the state beside the package, not in it: out/data gives out/data.build-state.json.
  options.stateFile = ctx.packageDir.parent_path() / (ctx.packageDir.filename().string() + ".build-state.json");
  // hardware_concurrency may answer 0, hence the lower bound of 1. The cap of 8 holds for this
  // default only; -j may go beyond it.
  options.threads = static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
  for (int i = 4; i < argc; ++i) {
    // An option that takes a value but stands last fails this test and ends up as an unknown
    // argument.
    const bool more = i + 1 < argc;
    if (!std::strcmp(argv[i], "--state") && more) {
      options.stateFile = argv[++i];
    } else if (!std::strcmp(argv[i], "--tool") && more) {
      ctx.layoutTool = argv[++i];
    } else if (!std::strcmp(argv[i], "-j") && more) {
      // atoi gives 0 for text that is not a number, which becomes one thread.
      options.threads = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "-v")) {
      options.verbose = true;
    } else {
      std::fprintf(stderr, "content_builder: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  options.packageDir = ctx.packageDir;
  // Derived after the loop because --state may have moved the state file, and the work folder goes
  // with it.
  ctx.workDir = options.stateFile.parent_path() / "content-work";
  ctx.threads = options.threads;

  Json packageSource;
  if (!ReadJson(ctx.contentDir / "package.json", packageSource)) return 1;
  std::vector<Job> jobs;
  bool ok = AddPackageJobs(ctx, packageSource, jobs);
  const fs::path levelsFile = ctx.contentDir / "levels" / "levels.json";
  Json levels, music;
  const bool haveLevels = fs::exists(levelsFile);
  // The earlier ok stands last so that these calls still run after a failure and can report their
  // own problems; jobs are added only from a file that was read.
  if (haveLevels) ok = ReadJson(levelsFile, levels) && AddLevelJobs(ctx, levels, jobs) && ok;
  // Without a levels file the music jobs get a null pointer for the levels.
  ok = ReadJson(ctx.contentDir / "levels" / "music.json", music) &&
       AddMusicJobs(ctx, music, haveLevels ? &levels : nullptr, jobs) && ok;
  // No job has run up to here, so a bad description ends the build before RunJobs starts.
  if (!ok) return 1;

  std::error_code ec;
  fs::create_directories(ctx.packageDir, ec);
  std::vector<JobResult> results;
  ok = RunJobs(jobs, options, results);

  // Called before ok is tested, so missing credits are reported even when a job failed.
  ok = WriteCredits(ctx, results) && ok;

  // Locations in order, so the manifest reads the same after every build.
  std::map<std::string, Json> assets;
  for (const JobResult& r : results) {
    for (const auto& [location, entry] : r.manifest.items()) {
      // A location made twice fails the build, but the loop goes on, so further clashes are named
      // too; the later entry takes the place.
      if (assets.count(location)) ok = Fail("two jobs make the location " + location);
      assets[location] = entry;
    }
  }
  Json manifest = {{"version", 1}, {"assets", Json::object()}};
  // WriteCredits makes this file outside the jobs, so no job result carries its entry and it is
  // added here.
  assets["credits"] = {{"kind", "textAsset"}, {"file", "credits.txt"}};
  for (const auto& [location, entry] : assets) manifest["assets"][location] = entry;
  const std::string text = manifest.dump(2) + "\n";
  std::ofstream(ctx.packageDir / "manifest.json", std::ios::trunc) << text;
  ok = CopyScenes(ctx.contentDir / "scenes", scenes) && ok;
  return ok ? 0 : 1;
}
