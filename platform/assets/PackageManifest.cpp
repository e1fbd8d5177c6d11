/*
 * Reads a package's manifest into a table of entries keyed by location, and holds the path and
 * file helpers this needs. Read finds the real package folder and loads the text, and Parse checks
 * the document and passes each asset to ReadEntry. Failures have two levels: a fault in the
 * document as a whole throws ManifestError, while a fault in one entry throws EntryError, which
 * Parse catches and logs before going on. ResolveInside compares paths part by part against the
 * root, so the root it gets must already be canonical, as Read makes it.
 */
#include "assets/PackageManifest.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/Debug.h"

namespace assets {
namespace fs = std::filesystem;
namespace {
using Json = nlohmann::ordered_json;

// An entry that is wrong on its own; the rest of the manifest stays usable.
struct EntryError {
  // The reason alone; Parse puts the entry's location in front when it logs.
  std::string what;
};
// Never returns, so the code after a failed check can rely on what was checked.
[[noreturn]] void Refuse(std::string what) { throw EntryError{std::move(what)}; }

struct KindName {
  std::string_view name;
  AssetKind kind;
};
// The names as a manifest spells them, matched exactly. A new kind needs a row here, and a branch
// in ReadEntry if it takes keys besides "kind" and "file".
constexpr KindName kKinds[] = {
    {"prefab", AssetKind::Prefab},
    {"audioClip", AssetKind::AudioClip},
    {"textAsset", AssetKind::TextAsset},
    {"sprite", AssetKind::Sprite},
    {"spriteSheet", AssetKind::SpriteSheet},
    {"animationClip", AssetKind::AnimationClip},
    {"animatorController", AssetKind::AnimatorController},
    {"font", AssetKind::Font},
};

// Refusing unknown keys brings a misspelt optional key to light, where it would otherwise leave
// the default in force unnoticed. The where text is empty or names a sprite of a sheet.
void OnlyKeys(const Json& node, std::initializer_list<std::string_view> allowed, const std::string& where) {
  for (const auto& [key, value] : node.items()) {
    bool known = false;
    for (std::string_view a : allowed) known = known || key == a;
    if (!known) Refuse("unknown key '" + key + "'" + where);
  }
}

float Number(const Json& v, const std::string& what) {
  if (!v.is_number()) Refuse(what + " must be a number");
  const float f = v.get<float>();
  // A valid JSON number can still exceed a float's range: 1e39 becomes infinity and is refused
  // here.
  if (!std::isfinite(f)) Refuse(what + " must be finite");
  return f;
}

engine::Rect ReadRect(const Json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 4) Refuse("rect" + where + " must be [x, y, width, height]");
  const engine::Rect r{Number(v[0], "rect x"), Number(v[1], "rect y"), Number(v[2], "rect width"),
                       Number(v[3], "rect height")};
  // Zero is allowed for the position but not for the size: [0, 0, 16, 16] passes and [0, 0, 16, 0]
  // does not. The image is not opened here, so whether the rect fits it is not known yet.
  if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0) {
    Refuse("rect" + where + " needs x, y >= 0 and a positive size");
  }
  return r;
}

// Takes any finite pair, with no limit on the range.
engine::Vector2 ReadPivot(const Json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 2) Refuse("pivot" + where + " must be [x, y]");
  return {Number(v[0], "pivot x"), Number(v[1], "pivot y")};
}

// Builds one entry or throws EntryError, so a half-read entry never reaches the manifest. The kind
// is settled first because it decides which other keys are allowed.
ManifestEntry ReadEntry(const std::string& location, const Json& node, const fs::path& root) {
  if (location.empty()) Refuse("a location cannot be empty");
  // '#' separates a sheet from a sprite name in asset references.
  if (location.find('#') != std::string::npos) Refuse("a location cannot contain '#'");
  if (!node.is_object()) Refuse("an entry must be a JSON object");
  // Each key is tested with contains before it is read, since operator[] on a const JSON object
  // must not be given a missing key.
  if (!node.contains("kind") || !node["kind"].is_string()) Refuse("an entry needs a \"kind\"");
  if (!node.contains("file") || !node["file"].is_string()) Refuse("an entry needs a \"file\"");

  ManifestEntry entry;
  const std::string kind = node["kind"].get<std::string>();
  bool known = false;
  for (const auto& k : kKinds) {
    if (k.name == kind) {
      entry.kind = k.kind;
      known = true;
    }
  }
  if (!known) Refuse("unknown kind '" + kind + "'");

  entry.file = node["file"].get<std::string>();
  std::string why;
  // Only the verdict is used: the entry keeps the relative path as written. The file need not
  // exist yet to pass.
  if (!ResolveInside(root, entry.file, &why)) Refuse("file '" + entry.file + "' " + why);

  // The settings that sprites and sheets share. An absent key leaves the entry's default.
  auto readCommon = [&] {
    if (node.contains("readable")) {
      if (!node["readable"].is_boolean()) Refuse("\"readable\" must be true or false");
      entry.readable = node["readable"].get<bool>();
    }
    if (node.contains("pixelsPerUnit")) {
      entry.pixelsPerUnit = Number(node["pixelsPerUnit"], "pixelsPerUnit");
      if (entry.pixelsPerUnit <= 0) Refuse("pixelsPerUnit must be positive");
    }
  };
  if (entry.kind == AssetKind::Sprite) {
    OnlyKeys(node, {"kind", "file", "readable", "pixelsPerUnit", "name", "rect", "pivot"}, "");
    readCommon();
    SpriteInfo s;
    // The fallback when no name is given: location "ui/coin.png" names its sprite "coin".
    s.name = AssetName(location);
    if (node.contains("name")) {
      if (!node["name"].is_string()) Refuse("\"name\" must be a string");
      s.name = node["name"].get<std::string>();
    }
    if (node.contains("rect")) s.rect = ReadRect(node["rect"], "");
    if (node.contains("pivot")) s.pivot = ReadPivot(node["pivot"], "");
    entry.sprites.push_back(std::move(s));
  } else if (entry.kind == AssetKind::SpriteSheet) {
    OnlyKeys(node, {"kind", "file", "readable", "pixelsPerUnit", "sprites"}, "");
    readCommon();
    if (!node.contains("sprites") || !node["sprites"].is_array()) Refuse("a sprite sheet needs a \"sprites\" array");
    for (const Json& sn : node["sprites"]) {
      // The count of sprites read so far is the index of this one, so messages count from 0: a
      // fault in the third sprite reads "of sprite 2".
      const std::string where = " of sprite " + std::to_string(entry.sprites.size());
      if (!sn.is_object()) Refuse("sprite" + where + " must be a JSON object");
      OnlyKeys(sn, {"name", "rect", "pivot"}, where);
      if (!sn.contains("name") || !sn["name"].is_string()) Refuse("sprite" + where + " needs a \"name\"");
      // Required in a sheet, while a single sprite may leave its rect out and keep the default.
      if (!sn.contains("rect")) Refuse("sprite" + where + " needs a \"rect\"");
      SpriteInfo s;
      s.name = sn["name"].get<std::string>();
      s.rect = ReadRect(sn["rect"], where);
      if (sn.contains("pivot")) s.pivot = ReadPivot(sn["pivot"], where);
      entry.sprites.push_back(std::move(s));
    }
  } else if (entry.kind == AssetKind::AudioClip) {
    OnlyKeys(node, {"kind", "file", "streamed"}, "");
    if (node.contains("streamed")) {
      if (!node["streamed"].is_boolean()) Refuse("\"streamed\" must be true or false");
      entry.streamed = node["streamed"].get<bool>();
    }
  } else {
    OnlyKeys(node, {"kind", "file"}, "");
  }
  return entry;
}
}  // namespace

// Gives the real path of a file below root, or nullopt with a reason worded to follow the file's
// name in a message. The text is checked first, then the path with its links resolved.
std::optional<fs::path> ResolveInside(const fs::path& root, std::string_view relative, std::string* why) {
  auto refuse = [&](const char* reason) -> std::optional<fs::path> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (relative.empty()) return refuse("is empty");
  // A backslash separates folders on Windows but is an ordinary character elsewhere, so one
  // manifest could mean different files.
  if (relative.find('\\') != std::string_view::npos) return refuse("must use '/' between folders");
  // System calls take NUL-terminated paths and would open a shorter name than the one checked.
  if (relative.find('\0') != std::string_view::npos) return refuse("contains a NUL character");
  const fs::path rel(relative);
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return refuse("is absolute");
  // Refused wherever it stands, even in "a/../b.png", which would stay inside the folder.
  for (const auto& part : rel) {
    if (part == "..") return refuse("leaves the package folder ('..')");
  }
  // Links are followed: a link that leads out of the folder is refused too.
  std::error_code ec;
  // The weak form accepts a path whose last parts do not exist, so a missing file shows up when it
  // is read, not here.
  const fs::path full = fs::weakly_canonical(root / rel, ec);
  if (ec) return refuse("cannot be resolved");
  auto r = root.begin();
  auto f = full.begin();
  // Whole parts are compared, not characters: with root /data/pack, the path /data/pack2/a.png
  // begins with the same text but differs at the part "pack2". The end test comes first so that a
  // shorter path is not read past its end.
  for (; r != root.end(); ++r, ++f) {
    if (f == full.end() || *r != *f) return refuse("lies outside the package folder");
  }
  // A path such as "." passes the loop above but names no file.
  if (f == full.end()) return refuse("is the package folder itself");
  return full;
}

// Gives the whole content or nullopt, never a part of it; an empty file gives an empty vector.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code ec;
  // Opening a folder as a stream can succeed on some systems and then report a meaningless size.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  // Opening at the end makes tellg give the size; the seek below goes back to the start.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (size > 0) {
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
  }
  // A read that comes up short, say because the file shrank meanwhile, sets the stream's fail
  // state and ends here.
  if (!in) return std::nullopt;
  return bytes;
}

// Folders go first, so a dot in a folder name is not taken for an extension. Only the last
// extension is cut: "ui/coin.idle.png" gives "coin.idle". A leading dot is kept, so ".hidden"
// stays whole.
std::string AssetName(std::string_view location) {
  if (const auto slash = location.rfind('/'); slash != std::string_view::npos) location.remove_prefix(slash + 1);
  if (const auto dot = location.rfind('.'); dot != std::string_view::npos && dot > 0) location = location.substr(0, dot);
  return std::string(location);
}

PackageManifest PackageManifest::Read(const fs::path& packageRoot) {
  std::error_code ec;
  // Links in the root itself must be resolved here, or ResolveInside would find every file outside
  // it.
  const fs::path root = fs::canonical(packageRoot, ec);
  if (ec || !fs::is_directory(root)) {
    throw ManifestError("no package folder at '" + packageRoot.string() + "'");
  }
  std::ifstream in(root / FileName, std::ios::binary);
  if (!in) throw ManifestError("no " + std::string(FileName) + " in '" + root.string() + "'");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ManifestError("cannot read " + std::string(FileName) + " in '" + root.string() + "'");
  return Parse(text.str(), root);
}

// Uses packageRoot as given, so a direct caller must pass a canonical path.
PackageManifest PackageManifest::Parse(std::string_view text, const fs::path& packageRoot) {
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const std::exception& e) {
    throw ManifestError(std::string("the manifest is not valid JSON: ") + e.what());
  }
  if (!doc.is_object()) throw ManifestError("the manifest must be a JSON object");
  for (const auto& [key, value] : doc.items()) {
    if (key != "version" && key != "assets") throw ManifestError("unknown manifest key '" + key + "'");
  }
  // The type is tested before the value because get would throw the JSON library's own exception
  // for a string. 1.0 is refused, as it is not an integer.
  if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"].get<std::int64_t>() != 1) {
    throw ManifestError("the manifest needs \"version\": 1");
  }
  if (!doc.contains("assets") || !doc["assets"].is_object()) throw ManifestError("the manifest needs an \"assets\" object");

  PackageManifest manifest;
  manifest.root_ = packageRoot;
  for (const auto& [location, node] : doc["assets"].items()) {
    try {
      manifest.entries_.insert_or_assign(location, ReadEntry(location, node, packageRoot));
    } catch (const EntryError& e) {
      // The refused location stays out of the table, so Find answers null for it as for an unknown
      // one.
      engine::Debug::LogError("asset package: entry '" + location + "' refused: " + e.what);
    }
  }
  return manifest;
}

// The pointer leads into this manifest's own table and must not outlive it.
const ManifestEntry* PackageManifest::Find(std::string_view location) const {
  const auto it = entries_.find(location);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace assets
