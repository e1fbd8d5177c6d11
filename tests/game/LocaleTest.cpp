// The game under real glibc locales: the level readers follow the user's culture, and
// everything else (prefabs, animations, manifests, JSON texts written) reads and writes as in
// the C locale, which the process keeps.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "assets/PackageManifest.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/PlayerLoop.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "game/levels/LevelDefinition.h"
#include "game/levels/LevelLayoutData.h"
#include "json/JsonData.h"
#include "json/JsonException.h"
#include "tests/support/TestLocales.h"

// glibc keeps the LOCPATH folder list of a locale it loaded for the rest of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace {

using json::Culture;

struct LocaleCase {
  const char* name;
  Culture culture;      // what glibc's locale data gives for it
  bool pointGroups;     // the point groups thousands there (else a text with a point does not read)
};

const LocaleCase kLocales[] = {
    {"de_DE.UTF-8", {",", "."}, true},
    {"fr_FR.UTF-8", {",", "\u202F"}, false},            // a narrow no-break space groups the thousands
    {"ps_AF.UTF-8", {"\u066B", "\u066C"}, false},  // Arabic decimal and thousands separators, two bytes each
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

// A fraction in the culture's own writing: -812 and a half.
std::string Fraction(const Culture& c) { return "-812" + c.decimalSeparator + "5"; }

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {
 protected:
  void SetUp() override { engine::ResetEngine(); }
  void TearDown() override { engine::ResetEngine(); }
};

TEST_P(LocaleTest, TheCultureIsTheUsersWhileTheProcessStaysInC) {
  const LocaleCase& c = GetParam();
  testsupport::ScopedUserLocale user(c.name);
  EXPECT_EQ(Culture::Current(), c.culture);
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

TEST_P(LocaleTest, LevelReadersFollowTheCulture) {
  const LocaleCase& c = GetParam();
  testsupport::ScopedUserLocale user(c.name);
  // JSON numbers are printed in the culture and read back in it: exact in every culture.
  // Texts are read in the culture: its own fraction, with its group separator skipped.
  const std::string piece = R"({"index": 3, "x": -812.5, "y": ")" + Fraction(c.culture) + R"(", "spriteName": "p",
      "onFrame": 0, "shadowX": "1)" + c.culture.groupSeparator + R"(000", "shadowY": 0.125, "shadowR": 1,
      "shadowG": 1, "shadowB": 1, "shadowA": 0.5, "kind": 1, "neighbours": [1, 2]})";
  const std::string layout = R"({"levelKey": "k", "sheetName": "s", "pieceCount": 1, "pieces": [)" + piece +
                             R"(], "slots": [{"x": 0.75, "y": -1.25, "z": 0}]})";
  auto root = json::JsonData::Parse(layout);
  ASSERT_TRUE(root);
  game::LevelLayoutData data;
  ASSERT_NO_THROW(data.FromJson(*root));
  ASSERT_EQ(data.pieces.size(), 1u);
  EXPECT_EQ(data.pieces[0].x, -812.5f);
  EXPECT_EQ(data.pieces[0].y, -812.5f);
  EXPECT_EQ(data.pieces[0].shadowX, 1000.0f);
  EXPECT_EQ(data.pieces[0].shadowY, 0.125f);
  ASSERT_EQ(data.slots.size(), 1u);
  EXPECT_EQ(data.slots[0], (game::SlotPosition{0.75f, -1.25f, 0}));

  // A text with a point is not this culture's fraction.
  auto pointText = json::JsonData::Parse(R"({"index": 3, "x": "-812.5", "y": 0, "spriteName": "p", "onFrame": 0,
      "shadowX": 0, "shadowY": 0, "shadowR": 1, "shadowG": 1, "shadowB": 1, "shadowA": 1, "kind": 1,
      "neighbours": []})");
  game::PieceLayoutData p;
  if (c.pointGroups) {
    ASSERT_NO_THROW(p.FromJson(*pointText));
    EXPECT_EQ(p.x, -8125.0f);
  } else {
    EXPECT_THROW(p.FromJson(*pointText), json::JsonException);
  }

  // Node texts print numbers in the culture.
  EXPECT_EQ((*json::JsonData::Parse("-812.5")).ToString(), Fraction(c.culture));
}

TEST_P(LocaleTest, EverythingElseReadsAndWritesAsInC) {
  testsupport::ScopedUserLocale user(GetParam().name);
  // Prefab settings.
  auto prefab = engine::Prefab::Parse(
      R"({"name": "P", "transform": {"type": "RectTransform", "anchoredPosition": [-812.5, 0.25],
          "sizeDelta": [100.5, 1e-2]}})",
      "locale test");
  ASSERT_TRUE(prefab);
  engine::GameObject* go = prefab->Instantiate();
  auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->anchoredPosition(), (engine::Vector2{-812.5f, 0.25f}));
  EXPECT_EQ(rt->sizeDelta(), (engine::Vector2{100.5f, 0.01f}));

  // Animation clips.
  auto clip = engine::AnimationClip::Parse(
      R"({"length": 1.5, "curves": [{"property": "localPosition.x", "keys": [[0, -812.5], [1.5, 0.25]]}]})", "clip");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->length, 1.5f);
  EXPECT_EQ(clip->bindings.at(0).curve.Evaluate(0), -812.5f);

  // The package manifest.
  const auto manifest = assets::PackageManifest::Parse(
      R"({"version": 1, "assets": {"s": {"kind": "sprite", "file": "s.png", "pivot": [0.25, 0.75],
          "pixelsPerUnit": 12.5}}})",
      std::filesystem::temp_directory_path());
  const assets::ManifestEntry* entry = manifest.Find("s");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->pixelsPerUnit, 12.5f);
  EXPECT_EQ(entry->sprites.at(0).pivot, (engine::Vector2{0.25f, 0.75f}));

  // The JSON texts the layout tool writes.
  auto tree = json::JsonData::Parse(R"({"x": -812.5, "list": [0.125, 1e-7]})");
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->ToJson(), R"({"x":-812.5,"list":[0.125,1E-07]})");
}

INSTANTIATE_TEST_SUITE_P(Glibc, LocaleTest, ::testing::ValuesIn(kLocales),
                         [](const ::testing::TestParamInfo<LocaleCase>& param) {
                           std::string n = param.param.name;
                           return n.substr(0, n.find('.'));
                         });

}  // namespace
