/*
 * Exercises the asset cache against a small package of files. A test adds its files to pkg_,
 * Mount() makes them loadable, and Frame() moves asynchronous loads along. Two measures tell a
 * cached answer from a load: Handles(), which rises with each load, and the entry counts of the
 * cache's stores. Together the tests pin one rule: a successful load is kept, while a miss, a bad
 * file or an exception leaves no entry.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "AssetServicesTest.h"
#include "engine/Debug.h"
#include "engine/Scene.h"

using engine::LogCapture;
using engine::LogType;
using game::AssetCache;
using testsupport::TestPackage;

namespace {
class AssetCacheTest : public AssetServicesTest {};

// Binary mode keeps PNG and WAV bytes unchanged on platforms that translate line ends. A file that
// can't be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST_F(AssetCacheTest, APrefabLoadsOnceAndEveryRequestGetsANewInstance) {
  pkg_.Prefab("Ui/Menu", TestPackage::PrefabJson("Menu", 3));
  Mount();
  engine::GameObject* first = AssetCache::GetPrefabInstance("Ui/Menu");
  engine::GameObject* second = AssetCache::GetPrefabInstance("Ui/Menu");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // Comparing the children as well shows that more than the root is new in each instance.
  EXPECT_NE(first->transform()->GetChild(0), second->transform()->GetChild(0));
  EXPECT_EQ(engine::Scene::rootCount(), 2);
  EXPECT_EQ(Handles(), 1);
  ASSERT_EQ(AssetCache::prefabs().size(), 1u);
  EXPECT_EQ(AssetCache::prefabs()[0].path, "Ui/Menu");
}

TEST_F(AssetCacheTest, AMissLeavesNoTraceAndIsLoadedAgainWithoutALog) {
  pkg_.Text("Text", "t");
  Mount();
  // The last two ask for an existing location through the wrong kind of getter, which has to count
  // as a miss too.
  const std::vector<std::pair<const char*, std::function<bool()>>> getters = {
      {"GetPrefabInstance", [] { return AssetCache::GetPrefabInstance("Nowhere") != nullptr; }},
      {"GetSheetSprite", [] { return AssetCache::GetSheetSprite("Nowhere", "a") != nullptr; }},
      {"GetSprite", [] { return AssetCache::GetSprite("Nowhere") != nullptr; }},
      {"GetAudioClip", [] { return AssetCache::GetAudioClip("Nowhere") != nullptr; }},
      {"GetTextAsset", [] { return AssetCache::GetTextAsset("Nowhere") != nullptr; }},
      {"GetSprite of a text", [] { return AssetCache::GetSprite("Text") != nullptr; }},
      {"GetAudioClip of a text", [] { return AssetCache::GetAudioClip("Text") != nullptr; }},
  };
  LogCapture log;
  for (const auto& [name, get] : getters) {
    SCOPED_TRACE(name);
    // Each of the two calls must start a load of its own: a remembered miss would raise the count
    // by 1, not 2.
    const int before = Handles();
    EXPECT_FALSE(get());
    EXPECT_FALSE(get());
    EXPECT_EQ(Handles(), before + 2);
  }
  EXPECT_TRUE(AssetCache::prefabs().empty());
  EXPECT_TRUE(AssetCache::sheets().empty());
  EXPECT_TRUE(AssetCache::clips().empty());
  EXPECT_TRUE(AssetCache::texts().empty());
  EXPECT_EQ(AssetCache::spriteCount(), 0u);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(AssetCacheTest, SheetSpritesAreFoundByNameInSheetOrder) {
  // The two sprites named dup start at x 0 and x 8, so the x found tells which one was picked.
  pkg_.Sheet("Sheets/L1", 12, 4, {{"dup", {0, 0, 4, 4}}, {"solo", {4, 0, 4, 4}}, {"dup", {8, 0, 4, 4}}})
      .Sheet("Sheets/Empty", 2, 2, {});
  Mount();
  auto dup = AssetCache::GetSheetSprite("Sheets/L1", "dup");
  ASSERT_NE(dup, nullptr);
  EXPECT_EQ(dup->textureRect.x, 0);  // the first of the two
  // An unknown name answers null and keeps the sheet; later names are found without a load.
  EXPECT_EQ(AssetCache::GetSheetSprite("Sheets/L1", "Solo"), nullptr);
  ASSERT_NE(AssetCache::GetSheetSprite("Sheets/L1", "solo"), nullptr);
  EXPECT_EQ(AssetCache::GetSheetSprite("Sheets/L1", "solo")->textureRect.x, 4);
  EXPECT_EQ(Handles(), 1);

  // A sheet with no sprites is kept all the same and never loaded again.
  EXPECT_EQ(AssetCache::GetSheetSprite("Sheets/Empty", "dup"), nullptr);
  EXPECT_EQ(AssetCache::GetSheetSprite("Sheets/Empty", ""), nullptr);
  // One handle for each sheet so far: a loaded sheet without sprites must not be taken for one
  // that still has to be loaded.
  EXPECT_EQ(Handles(), 2);
  ASSERT_EQ(AssetCache::sheets().size(), 2u);
  EXPECT_TRUE(AssetCache::sheets()[1].sprites.empty());
}

TEST_F(AssetCacheTest, LocationsDifferingInCaseAreDifferentKeys) {
  pkg_.Text("Levels/a", "lower").Text("Levels/A", "upper");
  Mount();
  EXPECT_EQ(AssetCache::GetTextAsset("Levels/a")->text, "lower");
  EXPECT_EQ(AssetCache::GetTextAsset("Levels/A")->text, "upper");
  EXPECT_EQ(AssetCache::GetTextAsset("LEVELS/A"), nullptr);
  EXPECT_EQ(AssetCache::GetTextAsset("Levels/a")->text, "lower");
  EXPECT_EQ(AssetCache::texts().size(), 2u);
  // Levels/a, Levels/A and the failed LEVELS/A take one handle each; the second Levels/a comes
  // from the cache.
  EXPECT_EQ(Handles(), 3);
}

TEST_F(AssetCacheTest, SingleSpritesAndSheetSpritesAreCachedApart) {
  pkg_.Sprite("Pictures/Cat", 4, 4, {{"name", "Cat"}}).Sheet("Sheets/Cats", 4, 4, {{"Cat", {0, 0, 4, 4}}});
  Mount();
  auto single = AssetCache::GetSprite("Pictures/Cat");
  auto fromSheet = AssetCache::GetSheetSprite("Sheets/Cats", "Cat");
  ASSERT_NE(single, nullptr);
  ASSERT_NE(fromSheet, nullptr);
  EXPECT_NE(single, fromSheet);
  EXPECT_EQ(AssetCache::GetSprite("Pictures/Cat"), single);
  EXPECT_EQ(AssetCache::GetSheetSprite("Sheets/Cats", "Cat"), fromSheet);
  // The sprite from the sheet is also named Cat but isn't counted here, as it belongs to the
  // sheet's entry.
  EXPECT_EQ(AssetCache::spriteCount(), 1u);
  EXPECT_EQ(AssetCache::sheets().size(), 1u);
  EXPECT_EQ(Handles(), 2);
}

TEST_F(AssetCacheTest, BadFilesAnswerNullAreNotCachedAndAreTriedAgain) {
  const std::string png = TestPackage::Png(4, 4);
  pkg_.Sprite("Sprite", 4, 4)
      .Sheet("Sheet", 4, 4, {{"a", {0, 0, 4, 4}}})
      .Wav("Clip", 8000, 1, {1, 2})
      .Prefab("Prefab", TestPackage::PrefabJson("P"));
  struct Case {
    const char* location;
    std::string bad;
    std::function<bool()> get;
  };
  // The two images are cut short, and the prefab has a number where its name belongs.
  const Case cases[] = {
      {"Sprite", png.substr(0, png.size() - 30), [] { return AssetCache::GetSprite("Sprite") != nullptr; }},
      {"Sheet", png.substr(0, 60), [] { return AssetCache::GetSheetSprite("Sheet", "a") != nullptr; }},
      {"Clip", "RIFF\x04\0\0\0WAVE", [] { return AssetCache::GetAudioClip("Clip") != nullptr; }},
      {"Prefab", "{\"name\": 3}", [] { return AssetCache::GetPrefabInstance("Prefab") != nullptr; }},
  };
  Mount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    const auto file = pkg_.PathOf(c.location);
    // The good bytes are read before the file is overwritten, so that they can be put back. The
    // package is already mounted, so this relies on content being read at load time.
    const std::string good = ReadAll(file);
    const std::string relative = std::filesystem::relative(file, pkg_.root()).string();
    pkg_.File(relative, c.bad);
    LogCapture log;
    EXPECT_FALSE(c.get());
    // Each failed call logs one error, so the count goes 1, 2 and then stays at 2 once the
    // restored file loads. A remembered failure would leave it at 1.
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_FALSE(c.get());
    EXPECT_EQ(log.Count(LogType::Error), 2);
    pkg_.File(relative, good);
    EXPECT_TRUE(c.get());
    EXPECT_EQ(log.Count(LogType::Error), 2);
  }
  // One entry per store, although each location was asked for three times: the two failures left
  // nothing behind.
  EXPECT_EQ(AssetCache::prefabs().size(), 1u);
  EXPECT_EQ(AssetCache::sheets().size(), 1u);
  EXPECT_EQ(AssetCache::clips().size(), 1u);
  EXPECT_EQ(AssetCache::spriteCount(), 1u);
}

namespace {
// One asynchronous getter, seen through what a test needs of its task.
struct Probe {
  // Plain functions hide the result type, so that tasks of different types fit into one table.
  std::function<bool()> completed;
  std::function<bool()> faulted;
  std::function<bool()> hasValue;
};
template <class T>
Probe ProbeOf(assets::Task<T> task) {
  // The lambdas hold copies of the task, which still see it complete later. Result() is read only
  // after success, since it throws on a faulted task.
  return {[task] { return task.IsCompleted(); }, [task] { return task.IsFaulted(); },
          [task] { return task.IsCompletedSuccessfully() && static_cast<bool>(task.Result()); }};
}
struct AsyncGetter {
  const char* name;
  const char* present;  // a location the package holds
  std::function<Probe(const char*)> start;
  // Each getter fills a store of its own, so its count starts at 0 whatever ran earlier in the
  // loop.
  std::function<std::size_t()> entries;
};
const AsyncGetter kAsyncGetters[] = {
    {"GetPrefabInstanceAsync", "Prefab", [](const char* l) { return ProbeOf(AssetCache::GetPrefabInstanceAsync(l)); },
     [] { return AssetCache::prefabs().size(); }},
    {"GetSheetSpriteAsync", "Sheet", [](const char* l) { return ProbeOf(AssetCache::GetSheetSpriteAsync(l, "a")); },
     [] { return AssetCache::sheets().size(); }},
    {"GetAudioClipAsync", "Clip", [](const char* l) { return ProbeOf(AssetCache::GetAudioClipAsync(l)); },
     [] { return AssetCache::clips().size(); }},
    {"GetTextAssetAsync", "Text", [](const char* l) { return ProbeOf(AssetCache::GetTextAssetAsync(l)); },
     [] { return AssetCache::texts().size(); }},
};
}  // namespace

TEST_F(AssetCacheTest, AsynchronousGettersWhenCachedLoadingOrMissing) {
  pkg_.Prefab("Prefab", TestPackage::PrefabJson("P"))
      .Sheet("Sheet", 4, 4, {{"a", {0, 0, 4, 4}}})
      .Wav("Clip", 8000, 1, {1})
      .Text("Text", "t");
  Mount();
  for (const AsyncGetter& g : kAsyncGetters) {
    SCOPED_TRACE(g.name);
    // Neither load finishes within the call; one Frame() completes both. The entry is stored on
    // completion, so the count is 0 before the frame and 1 after it, with nothing added for the
    // miss.
    Probe loading = g.start(g.present);
    Probe missing = g.start("Nowhere");
    EXPECT_FALSE(loading.completed());
    EXPECT_FALSE(missing.completed());
    EXPECT_EQ(g.entries(), 0u);
    Frame();
    ASSERT_TRUE(loading.completed());
    EXPECT_FALSE(loading.faulted());
    EXPECT_TRUE(loading.hasValue());
    EXPECT_EQ(g.entries(), 1u);
    ASSERT_TRUE(missing.completed());
    EXPECT_FALSE(missing.faulted());
    EXPECT_FALSE(missing.hasValue());

    const int handles = Handles();
    Probe cached = g.start(g.present);
    EXPECT_TRUE(cached.completed());  // before the call returned
    EXPECT_TRUE(cached.hasValue());
    EXPECT_EQ(Handles(), handles);
    EXPECT_EQ(g.entries(), 1u);
  }
  // Cached or not, a prefab getter answers a new instance every time.
  EXPECT_EQ(engine::Scene::rootCount(), 2);
}

TEST_F(AssetCacheTest, OverlappingRequestsBothLoadAndLaterLookupsFindTheFirst) {
  pkg_.Text("Text", "t").Sheet("Sheet", 8, 4, {{"a", {0, 0, 4, 4}}, {"b", {4, 0, 4, 4}}});
  Mount();
  // All four start before a frame has run, so the second request for a location finds no entry and
  // loads again instead of joining the first.
  auto t1 = AssetCache::GetTextAssetAsync("Text");
  auto t2 = AssetCache::GetTextAssetAsync("Text");
  auto s1 = AssetCache::GetSheetSpriteAsync("Sheet", "a");
  auto s2 = AssetCache::GetSheetSpriteAsync("Sheet", "b");
  Frame();
  ASSERT_TRUE(t1.IsCompletedSuccessfully() && t2.IsCompletedSuccessfully());
  ASSERT_EQ(AssetCache::texts().size(), 2u);
  ASSERT_EQ(AssetCache::sheets().size(), 2u);
  EXPECT_EQ(s1.Result()->name(), "a");
  EXPECT_EQ(s2.Result()->name(), "b");

  const int handles = Handles();
  EXPECT_EQ(AssetCache::GetTextAsset("Text"), AssetCache::texts()[0].text);
  // The first matching entry wins. It was loaded for a, yet b is found in it at index 1, because
  // an entry holds the sheet's sprites whatever name was asked for.
  EXPECT_EQ(AssetCache::GetSheetSprite("Sheet", "b"), AssetCache::sheets()[0].sprites[1]);
  EXPECT_EQ(Handles(), handles);
}

TEST_F(AssetCacheTest, AsynchronousGettersFaultOnAnExceptionAndStoreNothing) {
  pkg_.Prefab("Prefab", TestPackage::PrefabJson("P"))
      .Sheet("Sheet", 4, 4, {{"a", {0, 0, 4, 4}}})
      .Wav("Clip", 8000, 1, {1})
      .Text("Text", "t");
  Mount();
  // Without a default package a load throws, even though the files exist and were mounted.
  assets::YooAssets::SetDefaultPackage(nullptr);
  for (const AsyncGetter& g : kAsyncGetters) {
    SCOPED_TRACE(g.name);
    Probe probe = g.start(g.present);
    // The exception is held in the task, which is complete on return without a Frame(). The
    // synchronous getter below throws to its caller instead.
    EXPECT_TRUE(probe.completed());
    EXPECT_TRUE(probe.faulted());
    EXPECT_EQ(g.entries(), 0u);
  }
  EXPECT_THROW(AssetCache::GetTextAsset("Text"), assets::AssetException);
  EXPECT_TRUE(AssetCache::texts().empty());
}

TEST_F(AssetCacheTest, ACachedSheetAnswersAnUnknownNameAtOnce) {
  pkg_.Sheet("Sheet", 4, 4, {{"a", {0, 0, 4, 4}}});
  Mount();
  ASSERT_NE(AssetCache::GetSheetSprite("Sheet", "a"), nullptr);
  // With the sheet cached no frame is needed, and the unknown name gives a null result, not a
  // fault.
  auto task = AssetCache::GetSheetSpriteAsync("Sheet", "zz");
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.Result(), nullptr);
  EXPECT_EQ(AssetCache::sheets().size(), 1u);
}
