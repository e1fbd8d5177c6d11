// Builds the game's default asset package from content/: copies prefabs,
// animations and data, draws the pictures, synthesises the sounds, copies the
// font, and writes the package manifest. Also copies the scenes beside it.
//
//   content_builder <content folder> <package folder> <scene folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "builder/Art.h"
#include "builder/Sounds.h"
#include "builder/Wav.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
// Keys of content/package.json that tell the builder how to make a file; the
// rest of an entry goes into the manifest as it stands.
const std::set<std::string> kBuilderKeys = {"source", "copy", "generate", "size"};

bool Fail(const std::string& what) {
  std::fprintf(stderr, "content_builder: %s\n", what.c_str());
  return false;
}

bool MakeFile(const std::string& location, const Json& entry, const fs::path& contentDir, const fs::path& out) {
  if (!entry.contains("file") || !entry["file"].is_string()) return Fail(location + ": no file");
  const fs::path target = out / entry["file"].get<std::string>();
  fs::create_directories(target.parent_path());
  if (entry.contains("generate")) {
    const std::string gen = entry["generate"].get<std::string>();
    const std::string kind = entry.value("kind", "");
    if (kind == "audioClip") {
      std::vector<std::int16_t> samples;
      if (!content::SynthesiseSound(gen, samples)) return Fail(location + ": no sound generator " + gen);
      return content::WriteWav(target.string(), samples, 1, content::kSampleRate) || Fail(location + ": cannot write");
    }
    if (!entry.contains("size") || !entry["size"].is_array() || entry["size"].size() != 2) {
      return Fail(location + ": a drawn picture needs a size");
    }
    const int w = entry["size"][0].get<int>(), h = entry["size"][1].get<int>();
    return content::DrawArt(gen, w, h, target.string()) || Fail(location + ": cannot draw " + gen);
  }
  // A file of the build machine (the font), or one of content/.
  const fs::path from = entry.contains("copy") ? fs::path(entry["copy"].get<std::string>())
                                               : contentDir / entry.value("source", entry["file"].get<std::string>());
  std::error_code ec;
  fs::copy_file(from, target, fs::copy_options::overwrite_existing, ec);
  return !ec || Fail(location + ": cannot copy " + from.string() + ": " + ec.message());
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: content_builder <content folder> <package folder> <scene folder>\n");
    return 2;
  }
  const fs::path contentDir = argv[1], out = argv[2], scenes = argv[3];
  Json source;
  try {
    std::ifstream in(contentDir / "package.json");
    source = Json::parse(in);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "content_builder: content/package.json: %s\n", e.what());
    return 1;
  }

  std::error_code ec;
  fs::remove_all(out, ec);
  fs::create_directories(out);
  Json manifest = {{"version", 1}, {"assets", Json::object()}};
  bool ok = true;
  for (const auto& [location, entry] : source["assets"].items()) {
    ok = MakeFile(location, entry, contentDir, out) && ok;
    Json clean = Json::object();
    for (const auto& [key, value] : entry.items()) {
      if (!kBuilderKeys.count(key)) clean[key] = value;
    }
    manifest["assets"][location] = clean;
  }
  std::ofstream(out / "manifest.json") << manifest.dump(2) << "\n";

  fs::create_directories(scenes);
  for (const auto& f : fs::directory_iterator(contentDir / "scenes")) {
    fs::copy_file(f.path(), scenes / f.path().filename(), fs::copy_options::overwrite_existing, ec);
    if (ec) ok = Fail("cannot copy scene " + f.path().string());
  }
  return ok ? 0 : 1;
}
