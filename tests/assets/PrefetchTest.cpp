// Images decoded ahead of their loads: a load after a prefetch answers what a
// plain load answers, fails as a plain load fails, waits for a worker still
// running, and what is never loaded is let go.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AssetsTest.h"
#include "engine/Debug.h"
#include "engine/Prefab.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"

using namespace assets;
using engine::LogCapture;
using engine::LogType;
using testsupport::MountDefault;
using testsupport::TestPackage;
namespace fs = std::filesystem;

namespace {
// What a test compares of a loaded sheet or sprite: every sprite's name, rect and
// pivot, and the texture's size, flags, name and pixels.
struct Seen {
  std::vector<std::string> names;
  // Six numbers per sprite, in the order of names: x, y, width, height, pivot x, pivot y.
  std::vector<float> geometry;
  int width = 0, height = 0;
  bool readable = false;
  std::string textureName;
  std::vector<std::uint8_t> pixels;
  // Compares the floats exactly, with no tolerance: a prefetched image must give the very same
  // values as a plain load.
  bool operator==(const Seen&) const = default;
};

// Returns nullopt when the load fails, so a failure can never equal a loaded result.
std::optional<Seen> LoadSprites(std::string_view location) {
  const auto all = YooAssets::LoadSubAssetsSync<engine::Sprite>(location)->AllAssetObjects();
  if (!all) return std::nullopt;
  Seen seen;
  for (const auto& obj : *all) {
    const auto sprite = std::dynamic_pointer_cast<engine::Sprite>(obj);
    seen.names.push_back(sprite->name());
    const engine::Rect r = sprite->textureRect;
    seen.geometry.insert(seen.geometry.end(), {r.x, r.y, r.width, r.height, sprite->pivot.x, sprite->pivot.y});
    // Overwritten by each sprite in turn, which loses nothing as long as the sprites of one
    // location share a texture.
    const auto& t = *sprite->texture;
    seen.width = t.width();
    seen.height = t.height();
    seen.readable = t.isReadable;
    seen.textureName = t.name();
    // Read as raw data because GetPixel throws on a texture that is not readable, as that of "Big"
    // is not.
    seen.pixels = t.rawData();
  }
  return seen;
}

// The prefetch is asked about files and not locations, so a location has to be looked up in the
// manifest first.
std::string FileOf(const TestPackage& pkg, const std::string& location) {
  return pkg.assets()[location]["file"].get<std::string>();
}

// A picture that compresses badly, so that its decode takes a while.
engine::Color Noise(int x, int y) {
  // Unsigned arithmetic wraps by definition, so the same x and y give the same colour in every
  // run. Three separate bytes of the hash become red, green and blue.
  unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return {static_cast<float>(h & 255) / 255, static_cast<float>((h >> 8) & 255) / 255,
          static_cast<float>((h >> 16) & 255) / 255, 1.0f};
}

class PrefetchTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    pkg.Sheet("Sheet", 24, 16, {{"b", {8, 0, 16, 8}}, {"a", {0, 4, 8, 12}}}, true)
        .Sprite("Single", 12, 10, {{"pivot", {0.25, 0.75}}})
        .Sheet("Big", 1024, 1024, {{"whole", {0, 0, 1024, 1024}}}, false, &Noise)
        .Text("Text", "some text")
        .Prefab("Prefab", R"({"name": "P", "components": [{"type": "Image", "sprite": "Sheet#a"}],
                             "children": [{"name": "Single", "components": [{"type": "Image", "sprite": "Single"}]},
                                          {"name": "Text"}]})");
  }
  // Resets first, so no loaded texture or held image carries over from an earlier step. References
  // to the previously mounted package must not be used afterwards.
  ResourcePackage* Mount() {
    YooAssets::Reset();
    return MountDefault(pkg);
  }
  TestPackage pkg;
};

TEST_F(PrefetchTest, ALoadAfterAPrefetchAnswersWhatAPlainLoadAnswers) {
  for (const char* location : {"Sheet", "Single", "Big"}) {
    SCOPED_TRACE(location);
    Mount();
    const std::optional<Seen> plain = LoadSprites(location);
    ASSERT_TRUE(plain);
    // A second mount forgets the plain load, so the prefetch starts from nothing and the handle
    // count has a clean starting value.
    const int plainHandles = Mount()->handleCount();
    LogCapture log;
    YooAssets::Prefetch(location);
    const ResourcePackage& package = *YooAssets::DefaultPackage();
    EXPECT_TRUE(package.prefetch().Holds(FileOf(pkg, location)));
    EXPECT_EQ(package.handleCount(), plainHandles) << "a prefetch is no load";
    // Loaded at once, while the worker may well still be decoding: the load waits for it.
    EXPECT_EQ(LoadSprites(location), plain);
    EXPECT_EQ(package.prefetch().heldCount(), 0u) << "the load took the pixels";
    EXPECT_EQ(LoadSprites(location), plain) << "and the texture stays loaded";
    EXPECT_TRUE(log.entries().empty());
  }
}

TEST_F(PrefetchTest, APrefabPrefetchesTheImagesItsSettingsName) {
  const ResourcePackage& package = *Mount();
  LogCapture log;
  YooAssets::Prefetch("Prefab");
  EXPECT_TRUE(package.prefetch().Holds(FileOf(pkg, "Sheet")));
  EXPECT_TRUE(package.prefetch().Holds(FileOf(pkg, "Single")));
  EXPECT_EQ(package.prefetch().heldCount(), 2u) << "neither the object named like a text asset nor anything else";
  // Loading the prefab loads the two sprites its settings name, and those loads take the held
  // images.
  ASSERT_NE(YooAssets::LoadAssetSync<engine::Prefab>("Prefab")->AssetObject(), nullptr);
  EXPECT_EQ(package.prefetch().heldCount(), 0u);

  // Loaded images and loaded prefabs are not looked at again; other kinds and unknown locations do nothing.
  for (const char* location : {"Prefab", "Sheet", "Single", "Text", "Nowhere", ""}) YooAssets::Prefetch(location);
  EXPECT_EQ(package.prefetch().heldCount(), 0u);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(PrefetchTest, AFileThatFailsFailsAsWithoutAPrefetchAndIsReadAgainNextTime) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const std::string file = FileOf(pkg, "Sheet");
  const std::string png = TestPackage::Png(24, 16);
  const Case cases[] = {
      {"missing", [&] { fs::remove(pkg.root() / file); }},
      {"truncated", [&] { pkg.File(file, png.substr(0, png.size() / 2)); }},
      {"not a PNG", [&] { pkg.File(file, "GIF89a"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    Mount();
    // The inner block ends the first capture before the second one starts, so each holds the
    // messages of its own load only.
    std::vector<LogCapture::Entry> plainLog;
    {
      LogCapture log;
      EXPECT_FALSE(LoadSprites("Sheet"));
      plainLog = log.entries();
    }
    ASSERT_EQ(plainLog.size(), 1u);
    // Mounted afresh, so that the second load can differ from the first only by the prefetch
    // before it.
    const ResourcePackage& package = *Mount();
    LogCapture log;
    YooAssets::Prefetch("Sheet");
    EXPECT_TRUE(log.entries().empty()) << "the prefetch says nothing";
    EXPECT_FALSE(LoadSprites("Sheet"));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, plainLog[0].type);
    EXPECT_EQ(log.entries()[0].message, plainLog[0].message);
    EXPECT_EQ(package.prefetch().heldCount(), 0u);
    // The failed prefetch was used up by the first load, so this one reads the file by itself and
    // logs a second error.
    EXPECT_FALSE(LoadSprites("Sheet"));
    EXPECT_EQ(log.Count(LogType::Error), 2) << "nothing was kept";
    pkg.File(file, png);
    EXPECT_TRUE(LoadSprites("Sheet"));
  }
}

TEST_F(PrefetchTest, WhatIsNeverLoadedIsLetGo) {
  const ResourcePackage& package = *Mount();
  YooAssets::Prefetch("Big");
  YooAssets::Prefetch("Sheet");
  // Starts at 1, so MaxTicks - 1 frames pass and both images are still held; the single Frame that
  // follows reaches the limit.
  for (int i = 1; i < ImagePrefetch::MaxTicks; ++i) Frame();
  EXPECT_EQ(package.prefetch().heldCount(), 2u);
  Frame();
  EXPECT_EQ(package.prefetch().heldCount(), 0u) << "held for a bounded number of frames";
  EXPECT_TRUE(LoadSprites("Big")) << "a dropped prefetch leaves a plain load";

  // At most MaxHeld files at once: the oldest make room, and still load.
  std::vector<std::string> locations;
  for (std::size_t i = 0; i < ImagePrefetch::MaxHeld + 3; ++i) {
    locations.push_back("Extra" + std::to_string(i));
    // Each width is 4 plus the index, so the check at the end can tell that every location gave
    // its own image, including those whose prefetch was dropped. The sprites are added before the
    // mount so that the manifest lists them.
    pkg.Sprite(locations.back(), 4 + static_cast<int>(i), 4);
  }
  const ResourcePackage& again = *Mount();
  for (const auto& l : locations) YooAssets::Prefetch(l);
  EXPECT_EQ(again.prefetch().heldCount(), ImagePrefetch::MaxHeld);
  EXPECT_FALSE(again.prefetch().Holds(FileOf(pkg, locations[0])));
  EXPECT_TRUE(again.prefetch().Holds(FileOf(pkg, locations.back())));
  for (std::size_t i = 0; i < locations.size(); ++i) {
    const std::optional<Seen> seen = LoadSprites(locations[i]);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->width, 4 + static_cast<int>(i));
  }
  // Workers still running when the asset system goes are waited for.
  YooAssets::Prefetch("Big");
  YooAssets::Reset();
}

TEST_F(PrefetchTest, PeekTextReadsWithoutLoadingOrLogging) {
  pkg.Entry("Gone", {{"kind", "textAsset"}, {"file", "gone.txt"}});
  // SetUp writes the files but mounts nothing, so there is no default package to ask.
  EXPECT_EQ(YooAssets::PeekText("Text"), std::nullopt) << "no package yet";
  const ResourcePackage& package = *Mount();
  LogCapture log;
  EXPECT_EQ(YooAssets::PeekText("Text"), "some text");
  // Three reasons for having no text: the file is missing, the entry is of another kind, and the
  // location is unknown.
  for (const char* location : {"Gone", "Sheet", "Nowhere"}) EXPECT_EQ(YooAssets::PeekText(location), std::nullopt);
  EXPECT_EQ(package.handleCount(), 0);
  EXPECT_TRUE(log.entries().empty());
  // Changed after the peek, so a load that reused the peeked text would answer "some text" here.
  pkg.File(FileOf(pkg, "Text"), "changed");
  EXPECT_EQ(YooAssets::LoadAssetSync<engine::TextAsset>("Text")->GetAssetObject<engine::TextAsset>()->text, "changed")
      << "the load read the file itself";
}
}  // namespace
