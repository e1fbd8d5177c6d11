/*
 * Compares the definitions of the 28 blend modes with a table of expected values, by walking the
 * ids from 0 to 27. Lookups by id and by name have to lead to one shared definition, which is why
 * addresses are compared and not just contents. Input that no table knows is tested separately:
 * the lookups and both directions of the compact numbering then answer 1, while the hardware query
 * answers false.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "effects/BlendModeDefinition.h"

using effects::BlendModeDefinition;

namespace {
// Per id: the flag, the compact code (-1: none) and whether one blend state renders it.
struct Row {
  bool flag;
  int compact;
  // Not the opposite of flag: modes 13 to 16 and 21 are unflagged and have a compact code, yet no
  // single blend state renders them.
  bool hardware;
};
// The index is the mode's id, so the order matters. Compact codes run from 0 to 18 and skip the
// flagged modes: id 6 has code 6, id 7 has none, and id 8 goes on with code 7.
const Row kTable[28] = {
    {false, 0, true},   {false, 1, true},   {false, 2, true},   {false, 3, true},   {false, 4, true},
    {false, 5, true},   {false, 6, true},   {true, -1, false},  {false, 7, true},   {false, 8, true},
    {false, 9, true},   {false, 10, true},  {true, -1, false},  {false, 11, false}, {false, 12, false},
    {false, 13, false}, {false, 14, false}, {false, 15, true},  {true, -1, false},  {true, -1, false},
    {true, -1, false},  {false, 16, false}, {false, 17, true},  {false, 18, true},  {true, -1, false},
    {true, -1, false},  {true, -1, false},  {true, -1, false},
};
}  // namespace

TEST(BlendModeDefinitionTest, EveryModeHasItsIdFlagNumberingsAndNames) {
  std::set<std::string> texts;
  for (int id = 0; id < 28; ++id) {
    const BlendModeDefinition& d = BlendModeDefinition::FromId(id);
    const Row& row = kTable[id];
    EXPECT_EQ(d.id, id);
    EXPECT_EQ(BlendModeDefinition::ToId(d), id);
    EXPECT_EQ(static_cast<int>(d), id);
    EXPECT_EQ(d.flag, row.flag) << "mode " << id;
    EXPECT_EQ(BlendModeDefinition::IsHardwareBlendable(id), row.hardware) << "mode " << id;
    if (row.compact >= 0) {
      EXPECT_EQ(BlendModeDefinition::ToCompactCode(id), row.compact) << "mode " << id;
      EXPECT_EQ(BlendModeDefinition::FromCompactCode(row.compact), id);
      EXPECT_EQ(BlendModeDefinition::CompactListNames()[static_cast<std::size_t>(row.compact)], d.altName);
    } else {
      // 1 is also the real code of mode 1, so the answer alone does not tell whether a mode has a
      // code.
      EXPECT_EQ(BlendModeDefinition::ToCompactCode(id), 1) << "mode " << id;
    }
    // The lookup name finds the very same definition again.
    EXPECT_EQ(&BlendModeDefinition::FromName(d.name), &d);
    EXPECT_EQ(BlendModeDefinition::ToName(BlendModeDefinition::FromName(d.name)), d.name);
    EXPECT_EQ(&BlendModeDefinition::FromIdOrDefault(id), &d);
    EXPECT_EQ(BlendModeDefinition::ListNamesA()[static_cast<std::size_t>(id)], d.altName);
    EXPECT_EQ(BlendModeDefinition::ListNamesB()[static_cast<std::size_t>(id)], d.altName);
    texts.insert(d.name);
    texts.insert(d.altName);
  }
  EXPECT_EQ(texts.size(), 56u) << "the 56 names are all different";
  // Needs its own check: with a single empty name among them the 56 texts could still all differ.
  EXPECT_FALSE(texts.count(""));
  // Two lists of one content, not one list twice.
  EXPECT_NE(&BlendModeDefinition::ListNamesA(), &BlendModeDefinition::ListNamesB());
}

TEST(BlendModeDefinitionTest, LookupsThatFindNothingAnswerModeOne) {
  const BlendModeDefinition& normal = BlendModeDefinition::FromId(1);
  EXPECT_EQ(normal.id, 1);
  // The last value is the lowest 32-bit int. It is written as a subtraction because 2147483648
  // does not fit an int, so negating that literal would not give one.
  for (int id : {-1, 28, 29, 1000, -2147483647 - 1}) {
    EXPECT_EQ(&BlendModeDefinition::FromId(id), &normal) << id;
    EXPECT_EQ(&BlendModeDefinition::FromIdOrDefault(id), &normal) << id;
  }
  // 0 is a valid id and must not be treated like the ones that find nothing.
  EXPECT_EQ(BlendModeDefinition::FromId(0).id, 0);
  // Only lookup names match, exactly and with their case.
  const BlendModeDefinition& burn = BlendModeDefinition::FromId(5);
  std::string upper = burn.name;
  // Shifts a lower-case first letter to upper case, so the name must begin with a lower-case one.
  upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
  for (const std::string& name : {burn.altName, upper, std::string(), std::string("nonsense"), burn.name + " "}) {
    EXPECT_EQ(&BlendModeDefinition::FromName(name), &normal) << '"' << name << '"';
  }
}

TEST(BlendModeDefinitionTest, NumberingsMapWhatIsNotInTheirTableToOne) {
  // Flagged full codes, codes beyond the table and negative ones.
  for (int full : {7, 12, 18, 19, 20, 24, 27, 28, -1}) EXPECT_EQ(BlendModeDefinition::ToCompactCode(full), 1) << full;
  // Compact codes end at 18, so 19 is the first one past the table.
  for (int compact : {19, 20, -1}) EXPECT_EQ(BlendModeDefinition::FromCompactCode(compact), 1) << compact;
  // Mode 7 does not survive a round trip through the compact numbering.
  EXPECT_EQ(BlendModeDefinition::FromCompactCode(BlendModeDefinition::ToCompactCode(7)), 1);
  // An unknown id is not treated as mode 1 here, for mode 1 would answer true.
  EXPECT_FALSE(BlendModeDefinition::IsHardwareBlendable(-1));
  EXPECT_FALSE(BlendModeDefinition::IsHardwareBlendable(28));
}

TEST(BlendModeDefinitionTest, ParameterlessDefinitionHasNoIdAndNoNames) {
  const BlendModeDefinition d;
  // -1 lies outside 0 to 27, so an unfilled definition cannot pass for mode 0.
  EXPECT_EQ(d.id, -1);
  EXPECT_TRUE(d.name.empty());
  EXPECT_TRUE(d.altName.empty());
}
