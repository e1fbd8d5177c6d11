/*
 * Checks the loader that turns a location into an asset, either directly or as a task, without
 * remembering earlier calls. SetUp writes one file of each kind and mounts the package; the tests
 * then load by location and compare results and handle counts. A missing location or a wrong kind
 * is a normal empty answer, whereas an exception reaches a synchronous caller directly and an
 * asynchronous one through the task.
 */
#include <functional>
#include <string>
#include <vector>

#include "AssetServicesTest.h"
#include "engine/Debug.h"
#include "game/services/AssetLoader.h"

using game::AssetLoader;
using engine::LogCapture;

namespace {
class AssetLoaderTest : public AssetServicesTest {
 protected:
  void SetUp() override {
    AssetServicesTest::SetUp();
    // The files are written before Mount(). The sheet lists b before a, and b lies to the right,
    // so package order can't be mistaken for order by name or position.
    pkg_.Text("Text", "hello")
        .Sprite("Sprite", 4, 4)
        .Sheet("Sheet", 8, 4, {{"b", {4, 0, 4, 4}}, {"a", {0, 0, 4, 4}}})
        .Wav("Clip", 8000, 1, {5, 6})
        .Prefab("Prefab", testsupport::TestPackage::PrefabJson("P"));
    Mount();
  }
};

// What each synchronous load answers for a location: loaded or not.
struct SyncLoad {
  const char* name;
  std::function<bool(std::string_view)> loads;
};
// The order matters: the test below pairs these entries with own[] by index.
const SyncLoad kSyncLoads[] = {
    {"LoadPrefab", [](std::string_view l) { return AssetLoader::LoadPrefab(l) != nullptr; }},
    {"LoadAudioClip", [](std::string_view l) { return AssetLoader::LoadAudioClip(l) != nullptr; }},
    {"LoadTextAsset", [](std::string_view l) { return AssetLoader::LoadTextAsset(l) != nullptr; }},
    {"LoadSprite", [](std::string_view l) { return AssetLoader::LoadSprite(l) != nullptr; }},
    {"LoadSubAssets", [](std::string_view l) { return AssetLoader::LoadSubAssets(l).has_value(); }},
};
}  // namespace

TEST_F(AssetLoaderTest, EachLoadAnswersOnlyItsOwnKindAndRemembersNothing) {
  // The location each load is made for; every other location answers null.
  const char* own[] = {"Prefab", "Clip", "Text", "Sprite", "Sheet"};
  // Five loads meet seven locations, 35 pairs with two calls each. The lower-case text shows that
  // case counts.
  const char* locations[] = {"Prefab", "Clip", "Text", "Sprite", "Sheet", "Nowhere", "text"};
  LogCapture log;
  // Index 4 is LoadSubAssets, the one load with two valid locations, Sheet and Sprite. The reverse
  // doesn't hold: LoadSprite answers null for Sheet.
  for (std::size_t i = 0; i < std::size(kSyncLoads); ++i) {
    for (const char* location : locations) {
      SCOPED_TRACE(std::string(kSyncLoads[i].name) + " " + location);
      // A sprite location holds one sprite as its sub-assets.
      const bool expected = std::string(location) == own[i] || (i == 4 && std::string(location) == "Sprite");
      const int before = Handles();
      EXPECT_EQ(kSyncLoads[i].loads(location), expected);
      EXPECT_EQ(kSyncLoads[i].loads(location), expected);
      EXPECT_EQ(Handles(), before + 2);  // no memory of earlier calls, failed or not
    }
  }
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(AssetLoaderTest, SubAssetsComeInPackageOrder) {
  const auto sprites = AssetLoader::LoadSubAssets("Sheet");
  ASSERT_TRUE(sprites.has_value());
  ASSERT_EQ(sprites->size(), 2u);
  EXPECT_EQ((*sprites)[0]->name(), "b");
  EXPECT_EQ((*sprites)[1]->name(), "a");
  EXPECT_FALSE(AssetLoader::LoadSubAssets("Nowhere").has_value());
}

TEST_F(AssetLoaderTest, AsynchronousLoadsCompleteNormallyLoadedOrNot) {
  auto text = AssetLoader::LoadTextAssetAsync("Text");
  auto sprite = AssetLoader::LoadSpriteAsync("Sprite");
  auto sheet = AssetLoader::LoadSubAssetsAsync("Sheet");
  auto missing = AssetLoader::LoadPrefabAsync("Nowhere");
  auto otherKind = AssetLoader::LoadAudioClipAsync("Text");
  EXPECT_FALSE(text.IsCompleted());
  EXPECT_FALSE(missing.IsCompleted());
  // One frame completes all five loads. The miss and the text asked for as a clip end in success
  // with null, not in a fault.
  Frame();
  ASSERT_TRUE(text.IsCompletedSuccessfully());
  EXPECT_EQ(text.Result()->text, "hello");
  ASSERT_TRUE(sprite.IsCompletedSuccessfully());
  // Both loads answer the same sprite object, although each call to the loader takes a handle of
  // its own.
  EXPECT_EQ(sprite.Result(), AssetLoader::LoadSprite("Sprite"));
  ASSERT_TRUE(sheet.IsCompletedSuccessfully());
  EXPECT_EQ(sheet.Result()->size(), 2u);
  ASSERT_TRUE(missing.IsCompletedSuccessfully());
  EXPECT_EQ(missing.Result(), nullptr);
  ASSERT_TRUE(otherKind.IsCompletedSuccessfully());
  EXPECT_EQ(otherKind.Result(), nullptr);

  // Loaded before: complete when the call returns.
  auto again = AssetLoader::LoadTextAssetAsync("Text");
  ASSERT_TRUE(again.IsCompletedSuccessfully());
  EXPECT_EQ(again.Result(), text.Result());
  EXPECT_TRUE(AssetLoader::LoadSubAssetsAsync("Sheet").IsCompleted());
}

TEST_F(AssetLoaderTest, ExceptionsPassThroughSynchronousLoadsAndFaultAsynchronousOnes) {
  // Both locations exist, so the exceptions come from the lack of a default package. The tasks are
  // already faulted on return, and Result() and Wait() both throw the stored exception.
  assets::YooAssets::SetDefaultPackage(nullptr);
  EXPECT_THROW(AssetLoader::LoadTextAsset("Text"), assets::AssetException);
  EXPECT_THROW(AssetLoader::LoadSubAssets("Sheet"), assets::AssetException);
  auto text = AssetLoader::LoadTextAssetAsync("Text");
  auto sheet = AssetLoader::LoadSubAssetsAsync("Sheet");
  ASSERT_TRUE(text.IsFaulted());
  ASSERT_TRUE(sheet.IsFaulted());
  EXPECT_THROW(text.Result(), assets::AssetException);
  EXPECT_THROW(sheet.Wait(), assets::AssetException);
}
