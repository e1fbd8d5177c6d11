/*
 * Turns the "assets" object of package.json into build jobs, one for each distinct output file
 * that can be made. AddPackageJobs groups the entries by the file they name, then hands each group
 * to MakeJob, which picks a way to make the file: synthesize a sound, decode a recording, paint a
 * picture or copy. Planning touches no output; the work sits in each job's run closure, which
 * writes the target and then fills the JobResult. The manifest entries are worked out during
 * planning and carried inside that closure.
 */
#include <cairo.h>

#include <map>
#include <set>

#include "builder/AudioKit.h"
#include "builder/ArtKit.h"
#include "builder/Context.h"
#include "builder/Registry.h"
#include "builder/Wav.h"

namespace content {
namespace {
// Keys of content/package.json that tell the builder how to make a file; the
// rest of an entry goes into the manifest as it stands.
const std::set<std::string> kBuilderKeys = {"source", "copy", "generate", "record", "size", "params"};

Json ManifestEntry(const Json& entry) {
  Json clean = Json::object();
  for (const auto& [key, value] : entry.items()) {
    if (!kBuilderKeys.count(key)) clean[key] = value;
  }
  return clean;
}

// The part of an entry that says how its file is made.
std::string BuilderPart(const Json& entry) {
  Json part = Json::object();
  for (const auto& [key, value] : entry.items()) {
    if (kBuilderKeys.count(key)) part[key] = value;
  }
  return part.dump();
}

// Cairo keeps the first error in the context and turns later calls into no-ops, so one status
// check after painting also covers a surface or context that could not be created. The context
// goes before the PNG is written, while the surface must outlive that write.
bool Draw(const Painter paint, int w, int h, const Json& params, const fs::path& target) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  paint(cr, w, h, params);
  const bool drew = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  const bool ok = drew && WritePng(surface, target.string());
  cairo_surface_destroy(surface);
  return ok;
}

// One job per package file; every location naming that file adds its entry.
bool MakeJob(const BuildContext& ctx, const std::string& file, const std::vector<std::pair<std::string, Json>>& uses,
             std::vector<Job>& jobs) {
  // Needs at least one use. The first one decides how the file is made, and its location stands in
  // the error messages.
  const auto& [firstLocation, entry] = uses.front();
  Job job;
  job.id = "file:" + file;
  job.recipe = entry.dump();
  Json manifest = Json::object();
  for (const auto& [location, e] : uses) {
    // Two locations may share a file while differing in manifest keys, but a size of [64, 64]
    // beside [32, 32] would leave the result depending on which came first, so it fails.
    if (BuilderPart(e) != BuilderPart(entry)) {
      return Fail(location + ": names the file of " + firstLocation + " but makes it another way");
    }
    manifest[location] = ManifestEntry(e);
    job.recipe += "\n" + location;
  }
  const fs::path target = ctx.packageDir / file;
  const Json params = entry.value("params", Json::object());
  // Captures copies, because the job runs after this function's locals are gone. Called only once
  // the file is written, so a failed job lists no files.
  auto finish = [manifest, file](JobResult& r) {
    r.manifest = manifest;
    r.files = {file};
  };

  // This test must precede the other two: a "generate" entry of another kind, or with none, falls
  // through to "record" and then to the painters.
  if (entry.contains("generate") && entry.value("kind", "") == "audioClip") {
    const std::string name = entry["generate"].get<std::string>();
    const auto* gen = SoundRegistry::Get().Find(name);
    // Looked up while planning, so an unknown name fails before the job exists. The closure keeps
    // the bare pointer, so the registry entry must stay in place until the job has run.
    if (!gen) return Fail(firstLocation + ": no sound generator " + name);
    job.recipe += ctx.SourceHash({BaseName(gen->source), "AudioKit.cpp", "Wav.cpp"});
    job.run = [gen, params, target, finish, firstLocation](JobResult& r) {
      fs::create_directories(target.parent_path());
      if (!WriteWav(target.string(), FinishSound(gen->fn(params)), 1, kSampleRate)) {
        return Fail(firstLocation + ": cannot write " + target.string());
      }
      finish(r);
      return true;
    };
  } else if (entry.contains("record")) {
    const fs::path from = entry["record"].get<std::string>();
    job.inputs = {from};
    job.recipe += ctx.SourceHash({"AudioKit.cpp", "Wav.cpp"});
    job.run = [from, target, finish, firstLocation](JobResult& r) {
      std::vector<float> samples;
      if (!ReadVorbisMono(from.string(), samples)) return Fail(firstLocation + ": cannot decode " + from.string());
      fs::create_directories(target.parent_path());
      if (!WriteWav(target.string(), FinishSound(std::move(samples)), 1, kSampleRate)) {
        return Fail(firstLocation + ": cannot write " + target.string());
      }
      finish(r);
      r.borrowed = {from.string()};
      return true;
    };
  } else if (entry.contains("generate")) {
    const std::string name = entry["generate"].get<std::string>();
    const auto* gen = ArtRegistry::Get().Find(name);
    if (!gen) return Fail(firstLocation + ": no painter " + name);
    if (!entry.contains("size") || !entry["size"].is_array() || entry["size"].size() != 2) {
      return Fail(firstLocation + ": a drawn picture needs a size");
    }
    const int w = entry["size"][0].get<int>(), h = entry["size"][1].get<int>();
    if (w <= 0 || h <= 0) return Fail(firstLocation + ": a drawn picture needs a size");
    job.recipe += ctx.SourceHash({BaseName(gen->source), "ArtKit.cpp", "ArtKit.h"});
    // One plus the megapixels: 2000 by 1000 gives 3. The cast makes the product a double, so large
    // sizes cannot overflow int.
    job.cost = 1 + w * static_cast<double>(h) / 1e6;
    job.run = [gen, w, h, params, target, finish, firstLocation](JobResult& r) {
      fs::create_directories(target.parent_path());
      if (!Draw(gen->fn, w, h, params, target)) return Fail(firstLocation + ": cannot draw " + target.string());
      finish(r);
      return true;
    };
  } else {
    // A file of another package (the font, the music), or one of content/.
    const bool borrowed = entry.contains("copy");
    // A "copy" path is used as written, while "source" is taken under contentDir and defaults to
    // the output name itself.
    const fs::path from = borrowed ? fs::path(entry["copy"].get<std::string>())
                                   : ctx.contentDir / entry.value("source", file);
    job.inputs = {from};
    job.run = [from, target, finish, borrowed, firstLocation](JobResult& r) {
      fs::create_directories(target.parent_path());
      std::error_code ec;
      // Without overwrite_existing, a second build would fail on the target left by the first.
      fs::copy_file(from, target, fs::copy_options::overwrite_existing, ec);
      if (ec) return Fail(firstLocation + ": cannot copy " + from.string() + ": " + ec.message());
      finish(r);
      if (borrowed) r.borrowed = {from.string()};
      return true;
    };
  }
  jobs.push_back(std::move(job));
  return true;
}
}  // namespace

std::string BaseName(const std::string& path) { return fs::path(path).filename().string(); }

bool AddPackageJobs(const BuildContext& ctx, const Json& source, std::vector<Job>& jobs) {
  if (!source.contains("assets") || !source["assets"].is_object()) return Fail("package.json: no \"assets\" object");
  std::map<std::string, std::vector<std::pair<std::string, Json>>> byFile;
  // Keeps files in the order they first appear, since the map would walk them sorted by name.
  std::vector<std::string> order;
  bool ok = true;
  for (const auto& [location, entry] : source["assets"].items()) {
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
      ok = Fail(location + ": no file");
      continue;
    }
    const std::string file = entry["file"].get<std::string>();
    if (!byFile.count(file)) order.push_back(file);
    byFile[file].emplace_back(location, entry);
  }
  // MakeJob stands left of && so that it runs even after a failure, reporting the problems of
  // every file in one go. On false, jobs may still have gained those that succeeded.
  for (const std::string& file : order) ok = MakeJob(ctx, file, byFile[file], jobs) && ok;
  return ok;
}

}  // namespace content
