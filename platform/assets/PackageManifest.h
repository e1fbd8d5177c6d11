#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace assets {

enum class AssetKind { Prefab, AudioClip, TextAsset, Sprite, SpriteSheet, AnimationClip, AnimatorController, Font };

// A manifest that cannot be used at all (missing, not JSON, wrong shape).
class ManifestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One sprite of a sprite entry or of a sheet, as the manifest gives it.
struct SpriteInfo {
  std::string name;
  // Pixels, origin at the texture's top-left corner, y downwards; nullopt: the whole texture.
  std::optional<engine::Rect> rect;
  // Fraction of the rectangle, origin at its top-left corner like the rectangle.
  engine::Vector2 pivot{0.5f, 0.5f};
};

struct ManifestEntry {
  AssetKind kind = AssetKind::TextAsset;
  std::string file;  // relative to the package folder, checked to stay inside it
  bool readable = false;
  bool streamed = false;  // audio: decoded while it plays, not at load
  float pixelsPerUnit = 100;
  std::vector<SpriteInfo> sprites;  // one for a sprite, the sheet's in order for a sheet
};

// The package's manifest.json: location -> kind and file (see README.md).
class PackageManifest {
 public:
  static constexpr const char* FileName = "manifest.json";

  // Reads and checks the manifest of the folder. Throws ManifestError when it cannot
  // be used; an entry that is wrong on its own is refused with one error logged.
  static PackageManifest Read(const std::filesystem::path& packageRoot);
  // The same from text; packageRoot (canonical) is the folder that files must stay inside.
  static PackageManifest Parse(std::string_view text, const std::filesystem::path& packageRoot);

  const ManifestEntry* Find(std::string_view location) const;
  std::size_t size() const { return entries_.size(); }
  // The canonical package folder.
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::map<std::string, ManifestEntry, std::less<>> entries_;
};

// The full path of a package file when it lies inside the folder (links followed),
// else nullopt with the reason. root must be canonical.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root, std::string_view relative,
                                                   std::string* why);

// The whole file's bytes; nullopt when it is not a regular file or cannot be
// read. Logs nothing, so any thread may call it.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path);

// The short name of an asset: the location's last segment without its extension.
std::string AssetName(std::string_view location);

}  // namespace assets
