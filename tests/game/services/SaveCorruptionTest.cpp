// A damaged save file loads as none, or as save data that saves and loads the same again;
// never a crash (the sanitizers watch).
#include <gtest/gtest.h>

#include <random>

#include "game/services/SaveSerializer.h"
#include "tests/game/services/SaveTestSupport.h"

namespace game::testing {
namespace {

std::string ValidSave() {
  PlayerSaveData d;
  d.musicVolume = 0.6f;
  for (int32_t level = 1; level <= 3; ++level) {
    auto r = std::make_shared<LevelProgressRecord>();
    r->levelId = level;
    for (int32_t piece = 0; piece < level * 3; ++piece) r->placedPieces.Set(piece, true);
    r->resumeTime = level * 11;
    d.levels.Add(r);
  }
  d.levels[1]->placedPieces.Clear();
  d.levels.Add(std::make_shared<LevelProgressRecord>());
  return SaveSerializer::Serialize(d);
}

TEST(SaveCorruption, EveryTruncationLoadsAsNone) {
  std::string bytes = ValidSave();
  ASSERT_TRUE(SaveSerializer::Deserialize(bytes).has_value());
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_FALSE(SaveSerializer::Deserialize(bytes.substr(0, n)).has_value()) << "cut at " << n;
  }
}

TEST(SaveCorruption, RandomCorruptionsLoadAsNoneOrAsStableData) {
  const std::string bytes = ValidSave();
  std::mt19937 rng(77);
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  int rejected = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string s = bytes;
    for (int e = 0, edits = 1 + static_cast<int>(pick(3)); e < edits; ++e) {
      std::size_t at = pick(s.size());
      switch (pick(4)) {
        case 0: s[at] = static_cast<char>(s[at] ^ (1 << pick(8))); break;
        case 1: s[at] = static_cast<char>(pick(256)); break;
        case 2: s.erase(at, 1 + pick(4)); break;
        case 3: s.insert(at, 1, static_cast<char>(pick(256))); break;
      }
      if (s.empty()) s = "\x00";
    }
    auto saved = SaveSerializer::Deserialize(s);
    if (!saved) {
      ++rejected;
      continue;
    }
    if (!saved->saveData) continue;
    // What was accepted is save data in full: it writes and reads back the same.
    auto again = SaveSerializer::Deserialize(SaveSerializer::Serialize(*saved->saveData));
    ASSERT_TRUE(again && again->saveData);
    ExpectSameData(*again->saveData, *saved->saveData);
  }
  EXPECT_GT(rejected, 2000);
}

}  // namespace
}  // namespace game::testing
