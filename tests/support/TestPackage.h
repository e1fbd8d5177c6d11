#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "assets/ResourcePackage.h"
#include "engine/Math.h"

namespace testsupport {

// A small asset package written on the fly into a fresh temporary folder, which
// goes away with the object. Every call adds a file and its manifest entry and
// rewrites manifest.json, so the folder is a complete package at all times.
class TestPackage {
 public:
  using Json = nlohmann::ordered_json;
  // An image pixel by its position counted from the top-left corner, as in the file.
  using PixelFn = std::function<engine::Color(int x, int y)>;
  struct SheetSprite {
    std::string name;
    engine::Rect rect;  // pixels, origin at the image's top-left corner
  };

  TestPackage();
  ~TestPackage();
  TestPackage(const TestPackage&) = delete;
  TestPackage& operator=(const TestPackage&) = delete;

  const std::filesystem::path& root() const { return root_; }

  TestPackage& Prefab(const std::string& location, const std::string& json);
  TestPackage& Text(const std::string& location, const std::string& text);
  TestPackage& Wav(const std::string& location, int frequency, int channels, const std::vector<std::int16_t>& samples);
  // A sprite of the whole image; extra entry keys (rect, pivot, readable, ...) are merged in.
  TestPackage& Sprite(const std::string& location, int width, int height, Json extra = Json::object(),
                      const PixelFn& pixel = {});
  TestPackage& Sheet(const std::string& location, int width, int height, const std::vector<SheetSprite>& sprites,
                     bool readable = true, const PixelFn& pixel = {});

  // A raw entry, and a raw file (folders made), for content of any other shape.
  TestPackage& Entry(const std::string& location, Json entry);
  TestPackage& File(const std::string& relativePath, std::string_view bytes);
  // Replaces manifest.json with this text (entries added later rewrite it again).
  void ManifestText(std::string_view text);
  // The manifest's entries by location.
  const Json& assets() const { return assets_; }
  // The file an entry names, as a full path.
  std::filesystem::path PathOf(const std::string& location) const;

  // The default test image: red = x, green = y (from the top), blue 7, opaque.
  static engine::Color DefaultPixel(int x, int y);
  static std::string Png(int width, int height, const PixelFn& pixel = {});
  static std::string WavBytes(int frequency, int channels, const std::vector<std::int16_t>& samples);
  // A JSON prefab of one root object with the given number of children in total (a chain of rows).
  static std::string PrefabJson(const std::string& rootName, int objects = 1);

 private:
  std::string NextFile(std::string_view extension);
  void WriteManifest();

  std::filesystem::path root_;
  Json assets_ = Json::object();
  int files_ = 0;
};

// Brings the asset system up on the package as the game does at start-up (create,
// initialise offline, wait a frame, make default) and answers the package.
assets::ResourcePackage* MountDefault(const TestPackage& package, const std::string& name = "TestPackage");
// The same for a package folder made elsewhere (the default package the build makes).
assets::ResourcePackage* MountFolder(const std::string& folder, const std::string& name);

}  // namespace testsupport
