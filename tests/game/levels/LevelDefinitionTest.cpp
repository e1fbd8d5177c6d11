/*
 * Checks how LevelDefinition::FromJson reads one list entry and how AppendLevelDefinitions reads a
 * whole list. EntryWithId builds an entry that is complete apart from the id under test, and
 * ScopedCulture sets the number format for a reading. Bad input must end in json::JsonException;
 * the tests then look at what is left behind, because reading stops at the fault without undoing
 * what came before.
 */
#include "game/levels/LevelDefinition.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/game/levels/LevelTestFiles.h"

namespace {

using game::GameConstants;
using game::LevelDefinition;
using json::Culture;
using json::JsonData;

using leveltest::ParseValue;

// One list entry whose levelId member holds the given JSON value.
std::string EntryWithId(std::string_view id) {
  // The id goes in as raw JSON, so a text must bring its own quotes. The level is 2 because
  // auxValue starts at 1: a changed auxValue shows that reading went on past the id.
  return std::string(R"({"levelId":)") + std::string(id) +
         R"(,"level":2,"levelKey":"k","spriteName":"s","layoutAsset":"a","pieceCount":9,"prerequisites":"1"})";
}

// A decimal comma, with the point as group separator.
const Culture kComma{",", "."};

// An id has to come out as a whole 32-bit number: 1e3 gives 1000, while 2147483648 is one too
// large. The number 7.0 passes because it is printed as 7 first; the text "7.0" is taken as it
// stands and fails.
TEST(LevelDefinitionTest, ReadsIdsGivenAsNumbersOrTexts) {
  const struct {
    const char* id;
    Culture culture;
    std::optional<int> expected;  // nothing: the entry fails
  } cases[] = {
      {"7", Culture::Invariant(), 7},
      {R"("7")", Culture::Invariant(), 7},
      {R"(" -7 ")", Culture::Invariant(), -7},
      {"7.0", Culture::Invariant(), 7},  // prints as 7
      {"7.0", kComma, 7},
      {"1e3", Culture::Invariant(), 1000},
      {"-2147483648", Culture::Invariant(), -2147483647 - 1},
      {"7.5", Culture::Invariant(), std::nullopt},
      {"7.5", kComma, std::nullopt},
      {R"("7.0")", Culture::Invariant(), std::nullopt},
      {R"("1,000")", Culture::Invariant(), std::nullopt},
      {"2147483648", Culture::Invariant(), std::nullopt},
      {"1e15", Culture::Invariant(), std::nullopt},
      {R"("seven")", Culture::Invariant(), std::nullopt},
      {"true", Culture::Invariant(), std::nullopt},
      {"[7]", Culture::Invariant(), std::nullopt},
      {"null", Culture::Invariant(), std::nullopt},
  };
  for (const auto& c : cases) {
    json::ScopedCulture culture(c.culture);
    LevelDefinition d;
    const JsonData node = ParseValue(EntryWithId(c.id));
    if (c.expected) {
      d.FromJson(node);
      EXPECT_EQ(d.levelId, *c.expected) << c.id;
      EXPECT_EQ(d.pieceCount, 9) << c.id;
    } else {
      EXPECT_THROW(d.FromJson(node), json::JsonException) << c.id;
      EXPECT_EQ(d.levelId, 1) << c.id;
      EXPECT_EQ(d.auxValue, 1) << c.id;  // nothing after the failing member is read
    }
  }
}

// Members are read in a fixed order, with layoutAsset before pieceCount and prerequisites. The
// null layoutAsset ends the reading, so pieceCount stays 1 although the 4 stands earlier in the
// text.
TEST(LevelDefinitionTest, AFailingMemberKeepsTheFieldsReadBeforeIt) {
  LevelDefinition d;
  EXPECT_THROW(
      d.FromJson(ParseValue(R"({"prerequisites":"3","pieceCount":4,"levelId":5,"level":6,"levelKey":"k",)"
                            R"("spriteName":"s","layoutAsset":null})")),
      json::JsonException);
  EXPECT_EQ(d.levelId, 5);
  EXPECT_EQ(d.auxValue, 6);
  EXPECT_EQ(d.levelKey, "k");
  EXPECT_EQ(d.spriteName, "s");
  EXPECT_EQ(d.layoutAsset, "");
  EXPECT_EQ(d.pieceCount, 1);
  EXPECT_EQ(d.prerequisites, GameConstants::InitialPrerequisites);

  // The member read last is required too: its absence throws only after pieceCount has been
  // stored.
  LevelDefinition withoutPrerequisites;
  const JsonData node = ParseValue(
      R"({"levelId":5,"level":6,"levelKey":"k","spriteName":"s","layoutAsset":"a","pieceCount":4})");
  EXPECT_THROW(withoutPrerequisites.FromJson(node), json::JsonException);
  EXPECT_EQ(withoutPrerequisites.pieceCount, 4);
}

TEST(LevelDefinitionTest, TextMembersTakeTheNodeText) {
  // A number in a text member is formatted in the current culture, so 1.5 becomes "1,5" here.
  json::ScopedCulture culture(kComma);
  LevelDefinition d;
  d.FromJson(ParseValue(
      R"({"levelId":1,"level":1,"levelKey":12,"spriteName":1.5,"layoutAsset":"a","pieceCount":1,"prerequisites":" 1 , 2 "})"));
  EXPECT_EQ(d.levelKey, "12");
  EXPECT_EQ(d.spriteName, "1,5");
  EXPECT_EQ(d.prerequisites, " 1 , 2 ");  // the slot separates the ids later
}

TEST(LevelListTest, AppendsOneDefinitionPerElementInOrder) {
  std::vector<LevelDefinition> levels;
  game::AppendLevelDefinitions(ParseValue(leveltest::ReadValid("list_valid.json")), levels);
  // Stops the test on a wrong size, since the lines below index the elements.
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].levelKey, "forest");
  EXPECT_EQ(levels[0].layoutAsset, "layouts/forest");
  EXPECT_EQ(levels[0].pieceCount, 48);
  EXPECT_EQ(levels[1].levelId, 2);
  EXPECT_EQ(levels[1].auxValue, 2);
  EXPECT_EQ(levels[1].spriteName, "lake_icon");
  EXPECT_EQ(levels[1].prerequisites, "1");
  EXPECT_EQ(levels[2].levelId, 3);
  EXPECT_EQ(levels[2].pieceCount, 120);
  EXPECT_EQ(levels[2].prerequisites, "1 , 2");

  std::vector<LevelDefinition> none;
  game::AppendLevelDefinitions(ParseValue("[]"), none);
  EXPECT_TRUE(none.empty());
}

TEST(LevelListTest, ABrokenElementStopsTheReadingAndKeepsTheOnesBefore) {
  const std::string good = EntryWithId("1");
  for (const std::string& third : {EntryWithId("7.5"), std::string("null"), std::string("{}"), std::string("[]")}) {
    std::vector<LevelDefinition> levels;
    // The broken element is third of four. A count of 2 shows both that no half-read definition is
    // kept and that the valid fourth element is not reached.
    const JsonData list = ParseValue("[" + good + "," + good + "," + third + "," + good + "]");
    EXPECT_THROW(game::AppendLevelDefinitions(list, levels), json::JsonException) << third;
    EXPECT_EQ(levels.size(), 2u) << third;
  }
}

}  // namespace
