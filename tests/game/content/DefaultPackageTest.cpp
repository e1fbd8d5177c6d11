// Checks the package the build makes: everything the game and its prefabs name
// is there and loads, every level's layout is sound, and every file taken from
// another package is credited.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "assets/YooAssets.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/Font.h"
#include "engine/Prefab.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"
#include "game/GameConstants.h"
#include "game/levels/LevelDefinition.h"
#include "game/levels/LevelLayoutData.h"
#include "tests/game/framework/GameFixture.h"

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;
using engine::LogCapture;
using engine::LogType;
using game::GameConstants;

fs::path PackageFolder() { return fs::path(game::testing::BuiltGameFolder()) / GameConstants::AssetPackageName; }

// A missing or malformed file makes parse throw, so the test fails at once instead of going on
// with empty data.
Json ReadJsonFile(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in);
}

template <class T>
std::shared_ptr<T> Load(const std::string& location) {
  // T is a template parameter, so the compiler needs the word template to read GetAssetObject<T>
  // as a member template.
  return assets::YooAssets::LoadAssetSync<T>(location)->template GetAssetObject<T>();
}

// Gives a sheet's sprites in the order the package lists them. No list at all gives an empty
// vector. A sub-asset that is not a sprite becomes a null entry through the cast and is kept, so
// that Loads can tell a bad sheet from a good one.
std::vector<std::shared_ptr<engine::Sprite>> Sheet(const std::string& location) {
  std::vector<std::shared_ptr<engine::Sprite>> out;
  auto all = assets::YooAssets::LoadSubAssetsSync<engine::Sprite>(location)->AllAssetObjects();
  if (!all) return out;
  for (const auto& o : *all) out.push_back(std::dynamic_pointer_cast<engine::Sprite>(o));
  return out;
}

class DefaultPackageTest : public game::testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Read straight from disk before the package system starts, so the tests compare what the
    // build wrote with what the asset system serves. If "assets" were absent, manifest_ would be
    // null and every location would count as unknown.
    manifest_ = ReadJsonFile(PackageFolder() / "manifest.json")["assets"];
    assets::YooAssets::Initialize();
    assets::ResourcePackage* p = assets::YooAssets::CreatePackage(std::string(GameConstants::AssetPackageName));
    auto op = p->InitializeAsync(assets::OfflinePlayModeParameters{PackageFolder().string()});
    // Initialisation gets at most ten frames, so an operation that never ends fails the assertion
    // below instead of hanging. A fatal failure in SetUp also keeps the test body from running.
    for (int i = 0; i < 10 && !op->isDone(); ++i) Frames(1);
    ASSERT_TRUE(op->isDone());
    assets::YooAssets::SetDefaultPackage(p);
  }

  // Loads the location as the kind the manifest gives it; false when it does not.
  bool Loads(const std::string& location) {
    // This check must come first: operator[] on a non-const Json object adds a null entry for an
    // unknown key, which would change manifest_ for the checks that follow.
    if (!manifest_.contains(location)) return false;
    const std::string kind = manifest_[location]["kind"];
    if (kind == "prefab") return Load<engine::Prefab>(location) != nullptr;
    if (kind == "audioClip") return Load<engine::AudioClip>(location) != nullptr;
    if (kind == "textAsset") return Load<engine::TextAsset>(location) != nullptr;
    if (kind == "sprite") return Load<engine::Sprite>(location) != nullptr;
    if (kind == "font") return Load<engine::Font>(location) != nullptr;
    if (kind == "animationClip") return Load<engine::AnimationClip>(location) != nullptr;
    if (kind == "animatorController") return Load<engine::AnimatorController>(location) != nullptr;
    // A sheet passes only with at least one sprite and no null among them. The test for emptiness
    // is needed because all_of is true for an empty range.
    if (kind == "spriteSheet") {
      auto sprites = Sheet(location);
      return !sprites.empty() && std::all_of(sprites.begin(), sprites.end(), [](const auto& s) { return s != nullptr; });
    }
    // A kind not listed above counts as a failure, so a new kind in the manifest needs its own
    // branch here before its assets can pass.
    return false;
  }

  // A sheet's sprite names, from the manifest.
  std::set<std::string> SpriteNames(const std::string& sheet) {
    // An unknown location, or one without "sprites", gives an empty set, so a lookup of any sprite
    // name in it fails in the caller. The guard also keeps operator[] from adding entries to
    // manifest_.
    std::set<std::string> names;
    if (!manifest_.contains(sheet) || !manifest_[sheet].contains("sprites")) return names;
    for (const Json& s : manifest_[sheet]["sprites"]) names.insert(s["name"].get<std::string>());
    return names;
  }

  // Reads the level list through the asset system, in the order of the file. A list that does not
  // load or parse gives an empty vector, so callers must assert on the size before they use
  // front() or back(), or their loops would pass without checking a level.
  std::vector<game::LevelDefinition> Levels() {
    std::vector<game::LevelDefinition> levels;
    auto text = Load<engine::TextAsset>(std::string(GameConstants::LevelListAsset));
    if (!text) return levels;
    auto root = json::JsonData::Parse(text->text);
    if (!root) return levels;
    for (std::size_t i = 0; i < root->Count(); ++i) {
      // A new definition for each entry, so a field that FromJson leaves alone cannot carry over
      // from the level before.
      game::LevelDefinition def;
      def.FromJson((*root)[i]);
      levels.push_back(def);
    }
    return levels;
  }

  // Maps each location to its entry: "kind" picks the loader, "file" is the path inside the
  // package folder, and "sprites" lists a sheet's sprites with their names and rectangles.
  Json manifest_;
};

TEST_F(DefaultPackageTest, EveryLocationOfTheManifestLoads) {
  // The capture stands before the loop so that errors logged while loading are counted, even when
  // the load itself gives an object.
  LogCapture log;
  // Without a lower bound an empty manifest would pass, since the loop would have nothing to
  // check.
  ASSERT_GT(manifest_.size(), 20u);
  for (const auto& [location, entry] : manifest_.items()) EXPECT_TRUE(Loads(location)) << location;
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(DefaultPackageTest, EveryLocationTheGameNamesIsInThePackage) {
  std::vector<std::string> named = {
      std::string(GameConstants::MainMenuPrefab),  std::string(GameConstants::LevelSelectPrefab),
      std::string(GameConstants::BoardViewPrefab), std::string(GameConstants::HintPrefab),
      std::string(GameConstants::SettingsPrefab),  std::string(GameConstants::TransitionPrefab),
      std::string(GameConstants::ClickSound),      std::string(GameConstants::RotateSound),
      std::string(GameConstants::SnapSound),       std::string(GameConstants::DropMissSound),
      std::string(GameConstants::ScatterSound),    std::string(GameConstants::LevelCompleteSound),
      std::string(GameConstants::MenuMusic),       std::string(GameConstants::LevelListAsset),
      std::string(GameConstants::PiecePrefab),     std::string(GameConstants::LevelSlotPrefab),
      std::string(GameConstants::EffectPrefab1),   std::string(GameConstants::EffectPrefab2),
      std::string(GameConstants::EffectPrefab3),
  };
  // The random tracks, numbered as the audio service draws them: 1 to 7.
  for (int n = 1; n <= 7; ++n) named.push_back(std::string(GameConstants::RandomMusicPrefix) + std::to_string(n));
  // The test above starts from the manifest and cannot notice an entry that was left out; this one
  // starts from the names in the code.
  for (const std::string& location : named) EXPECT_TRUE(Loads(location)) << location;
  // Music streams; the sounds are decoded whole.
  EXPECT_TRUE(Load<engine::AudioClip>(std::string(GameConstants::MenuMusic))->streamed());
  EXPECT_FALSE(Load<engine::AudioClip>(std::string(GameConstants::SnapSound))->streamed());
}

TEST_F(DefaultPackageTest, EveryAssetAPrefabNamesIsInThePackage) {
  // Settings that hold an asset location ("sheet#sprite" for a sprite of a sheet).
  const std::set<std::string> assetKeys = {"sprite", "font", "clip", "controller", "material"};
  // Counts the references met, so the test cannot pass just because the walk recognised none of
  // the keys.
  int references = 0;
  // Held in a std::function because the lambda calls itself by name, which a lambda stored in an
  // auto variable cannot do. The prefab's location is passed down only for the failure messages.
  std::function<void(const Json&, const std::string&)> walk = [&](const Json& node, const std::string& prefab) {
    if (node.is_array()) {
      for (const Json& e : node) walk(e, prefab);
      return;
    }
    if (!node.is_object()) return;
    for (const auto& [key, value] : node.items()) {
      // A listed key counts as a reference only when its value is a string. The same key with an
      // object or array under it is walked like any other, so references nested in it are still
      // found.
      if (assetKeys.count(key) && value.is_string()) {
        const std::string ref = value.get<std::string>();
        const auto hash = ref.find('#');
        // For "sheets/a#plate" the hash is at 8, which gives the location "sheets/a" and the
        // sprite "plate". Without a hash, find returns npos and substr(0, npos) keeps the whole
        // string.
        const std::string location = ref.substr(0, hash);
        ++references;
        EXPECT_TRUE(manifest_.contains(location)) << prefab << " names " << ref;
        if (hash != std::string::npos) {
          EXPECT_TRUE(SpriteNames(location).count(ref.substr(hash + 1))) << prefab << " names " << ref;
        }
      } else {
        walk(value, prefab);
      }
    }
  };
  for (const auto& [location, entry] : manifest_.items()) {
    // Only these two kinds are parsed as JSON and walked; files of the other kinds are passed
    // over.
    if (entry["kind"] != "prefab" && entry["kind"] != "animatorController") continue;
    walk(ReadJsonFile(PackageFolder() / entry["file"].get<std::string>()), location);
  }
  EXPECT_GT(references, 0);
}

TEST_F(DefaultPackageTest, LevelsGoFromEasyToHardEachUnlockedByTheOneBefore) {
  const auto levels = Levels();
  ASSERT_GE(levels.size(), 16u);
  std::set<std::string> keys, sheets;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(levels[i].levelKey);
    EXPECT_EQ(levels[i].levelId, static_cast<int>(i + 1));
    // Ids count from 1, and the prerequisite is the id of the level before, as text: the entry at
    // i = 3 has id 4 and prerequisite "3". The first level has "0", which is no level's id.
    EXPECT_EQ(levels[i].prerequisites, i == 0 ? "0" : std::to_string(i));
    // insert reports false for a key already in the set, so a repeated level key fails.
    EXPECT_TRUE(keys.insert(levels[i].levelKey).second);
    if (i > 0) {
      EXPECT_GT(levels[i].pieceCount, levels[i - 1].pieceCount);
    }
  }
  // Piece counts rise strictly, so these limits on the first and last level also bound those
  // between: none has fewer than 10 or more than 220 pieces.
  EXPECT_GE(levels.front().pieceCount, 10);
  EXPECT_LE(levels.front().pieceCount, 16);
  EXPECT_GE(levels.back().pieceCount, 150);
  EXPECT_LE(levels.back().pieceCount, 220);
}

TEST_F(DefaultPackageTest, EveryLevelHasItsLayoutSheetMusicAndLevelSelectPictures) {
  const auto levels = Levels();
  ASSERT_FALSE(levels.empty());
  int withFixedPieces = 0;
  for (const game::LevelDefinition& def : levels) {
    SCOPED_TRACE("level " + def.levelKey);
    auto text = Load<engine::TextAsset>(def.layoutAsset);
    ASSERT_NE(text, nullptr);
    auto root = json::JsonData::Parse(text->text);
    ASSERT_TRUE(root);
    game::LevelLayoutData layout;
    // Turns an exception from a malformed layout into a failure that carries the level's trace.
    // Like the other ASSERT checks in this loop, it ends the whole test and leaves the later
    // levels unchecked.
    ASSERT_NO_THROW(layout.FromJson(*root));
    EXPECT_EQ(layout.levelKey, def.levelKey);
    EXPECT_EQ(layout.sheetName, "sheets/" + def.levelKey);
    EXPECT_EQ(layout.pieceCount, static_cast<int>(layout.pieces.size()));

    // Every sprite is in the sheet, and the sheet's pixels load.
    const std::set<std::string> names = SpriteNames(layout.sheetName);
    ASSERT_FALSE(Sheet(layout.sheetName).empty());
    // Points into layout.pieces, so that vector must not change while the map is in use.
    std::map<int, const game::PieceLayoutData*> byIndex;
    int loose = 0, fixed = 0;
    const game::PieceLayoutData* plate = nullptr;
    for (const auto& p : layout.pieces) {
      EXPECT_TRUE(names.count(p.spriteName)) << p.spriteName;
      byIndex[p.index] = &p;
      // Kind 1 counts as loose and kind 2 as fixed, except the plate, which is of kind 2 but is
      // kept apart. With 12 loose pieces, 2 fixed ones and the plate, layout.pieceCount is 15
      // while the level list's pieceCount is 12.
      if (p.kind == 1) ++loose;
      if (p.kind == 2 && p.spriteName != "plate") ++fixed;
      if (p.spriteName == "plate") plate = &p;
    }
    EXPECT_EQ(loose, def.pieceCount);
    // Adds one for a level with any fixed piece, so the total counts levels and not pieces.
    withFixedPieces += fixed > 0;
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->kind, 2);

    // Every piece of the picture touches a neighbour of the picture (not only
    // the plate beneath it), and neighbours name each other.
    for (const auto& p : layout.pieces) {
      if (&p == plate) continue;
      int pictureNeighbours = 0;
      for (int n : p.neighbours) {
        // Must be an ASSERT: for an unknown index byIndex[n] would insert a null pointer, and the
        // next line would follow it.
        ASSERT_TRUE(byIndex.count(n)) << p.spriteName << " names " << n;
        const auto& other = byIndex[n]->neighbours;
        EXPECT_NE(std::find(other.begin(), other.end(), p.index), other.end());
        // Adds 0 for the plate and 1 for any other piece, so a piece whose only neighbour is the
        // plate fails below.
        pictureNeighbours += byIndex[n] != plate;
      }
      EXPECT_GE(pictureNeighbours, 1) << p.spriteName;
    }

    // Slots: enough of them, and none of their cells over the picture's plate.
    const auto sheetManifest = manifest_[layout.sheetName]["sprites"];
    float plateW = 0, plateH = 0;
    for (const Json& s : sheetManifest) {
      if (s["name"] == "plate") plateW = s["rect"][2], plateH = s["rect"][3];
    }
    EXPECT_GE(layout.slots.size(), 20u);
    for (const auto& s : layout.slots) {
      // Distance along one axis is enough, hence the "or". With a plate of 800 by 600 at (0, 0), a
      // slot at x = 450 passes at any height (400 + 50), while one at (449, 349) fails on both
      // axes, as it needs 450 or 350.
      const bool apart = std::abs(s.x - plate->x) >= plateW / 2 + 50 || std::abs(s.y - plate->y) >= plateH / 2 + 50;
      EXPECT_TRUE(apart) << "slot " << s.x << "," << s.y;
    }

    EXPECT_TRUE(Loads(std::string(GameConstants::LevelMusicPrefix) + def.levelKey));
    for (auto suffix : {GameConstants::SlotCompletedSpriteSuffix, GameConstants::SlotCompletedSelectedSpriteSuffix,
                        GameConstants::DetailPreviewSpriteSuffix, GameConstants::DetailCompletedSpriteSuffix}) {
      // The level key joins prefix and suffix into the location, so renaming a key means renaming
      // its music and these four pictures too.
      EXPECT_TRUE(Loads(std::string(GameConstants::LevelSpritePrefix) + def.levelKey + std::string(suffix))) << suffix;
    }
  }
  EXPECT_GE(withFixedPieces, 3);
}

TEST_F(DefaultPackageTest, CreditsNameEveryFileTakenFromAnotherPackage) {
  // Every file of the build machine that content/ asks for.
  const fs::path content = fs::path(PUZZLE_SOURCE_DIR) / "content";
  // A set, because several assets may ask for the same file and one credit covers them all.
  std::set<std::string> borrowed;
  const Json package = ReadJsonFile(content / "package.json");
  const Json levels = ReadJsonFile(content / "levels" / "levels.json");
  const Json music = ReadJsonFile(content / "levels" / "music.json");
  for (const auto& [location, entry] : package["assets"].items()) {
    for (const char* key : {"copy", "record"}) {
      if (entry.contains(key)) borrowed.insert(entry[key].get<std::string>());
    }
  }
  for (const Json& level : levels["levels"]) {
    borrowed.insert(level["picture"].get<std::string>());
  }
  for (const auto& [name, path] : music["tracks"].items()) {
    borrowed.insert(path.get<std::string>());
  }
  // Guards against a renamed key in the JSON files leaving the set nearly empty, which would let
  // the loop below pass with little checked.
  ASSERT_GE(borrowed.size(), 16u + 8u + 2u);
  auto credits = Load<engine::TextAsset>("credits");
  ASSERT_NE(credits, nullptr);
  for (const std::string& file : borrowed) {
    // The line break at the end makes the match run to the end of the line, so a credit for a
    // longer path that begins with this one does not count.
    const auto at = credits->text.find("file: " + file + "\n");
    ASSERT_NE(at, std::string::npos) << file;
    // Each credit gives an author ("by") and a licence just above its file line.
    const std::string before = credits->text.substr(credits->text.rfind("\n\n", at), at - credits->text.rfind("\n\n", at));
    // The text searched runs from the last blank line before the file line up to that line, so a
    // neighbouring credit's author or licence cannot stand in. A blank line must therefore come
    // before every credit, the first one included.
    EXPECT_NE(before.find(", by "), std::string::npos) << file;
    EXPECT_NE(before.find("licence: "), std::string::npos) << file;
  }
}
}  // namespace
