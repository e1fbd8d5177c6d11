/*
 * Checks how LevelLayoutData::FromJson reads the pieces and slots of a level, including initial
 * values, reading order, cultures and broken input. Piece builds one JSON object with a single
 * member swapped or dropped, so a case differs from a valid piece in one place. Some tests repeat
 * under a decimal-comma culture, because JSON numbers must read the same there while numbers
 * inside texts do not. The last test sends records through json::RecordToJson and reads them back,
 * which ties the writer's keys and number format to the reader's.
 */
#include "game/levels/LevelLayoutData.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "tests/game/levels/LevelTestFiles.h"

namespace {

using game::GameConstants;
using game::LevelLayoutData;
using game::PieceLayoutData;
using game::SlotPosition;
using json::Culture;
using json::JsonData;

using leveltest::ParseValue;

const Culture kComma{",", "."};

// A piece object as the layout tool writes it, with one member's JSON value replaced
// (or the member left out when the value is empty).
std::string Piece(int index, std::string_view key = "", std::string_view value = "") {
  // The values are JSON source, so a text carries its own quotes, and a replacement must do the
  // same: null and "null" in quotes are different cases.
  const std::pair<std::string_view, std::string> members[] = {
      {"index", std::to_string(index)}, {"x", "1.5"},       {"y", "-2"},        {"spriteName", R"("p")"},
      {"onFrame", "0"},                 {"shadowX", "0"},   {"shadowY", "-30"}, {"shadowR", "1"},
      {"shadowG", "1"},                 {"shadowB", "1"},   {"shadowA", "0.5"}, {"kind", "1"},
      {"neighbours", "[1,2]"},
  };
  std::string out = "{";
  for (const auto& [name, json] : members) {
    const bool replaced = name == key;
    if (replaced && value.empty()) continue;
    // The opening brace is already there, so a size above 1 means that a member has been written.
    // This keeps the commas right even when the first member is left out.
    if (out.size() > 1) out += ',';
    out += '"' + std::string(name) + "\":" + (replaced ? std::string(value) : json);
  }
  return out + "}";
}

TEST(LevelLayoutDataTest, ReadsEveryMemberOfAToolWrittenFile) {
  for (const Culture& culture : {Culture::Invariant(), kComma}) {
    json::ScopedCulture scoped(culture);
    LevelLayoutData layout;
    layout.FromJson(ParseValue(leveltest::ReadValid("layout_valid.json")));
    EXPECT_EQ(layout.levelKey, "level_forest");
    EXPECT_EQ(layout.sheetName, "sheets/forest");
    EXPECT_EQ(layout.pieceCount, 3);
    ASSERT_EQ(layout.pieces.size(), 3u);
    const PieceLayoutData& first = layout.pieces[0];
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(first.x, -812.5f);
    EXPECT_EQ(first.y, 401.0f);
    EXPECT_EQ(first.spriteName, "piece_0");
    EXPECT_EQ(first.sheetName, "sheets/forest");
    EXPECT_EQ(first.onFrame, 1);
    EXPECT_EQ(first.shadowX, 0.0f);
    EXPECT_EQ(first.shadowY, -30.0f);
    // Compared exactly, here and for the other floats: the decimal text must give the same float
    // as the literal, also for values as far apart as 1e-7 and 3.4e38.
    EXPECT_EQ(first.shadowR, 0.1f);
    EXPECT_EQ(first.shadowG, 0.2f);
    EXPECT_EQ(first.shadowB, 0.3f);
    EXPECT_EQ(first.shadowA, 0.5f);
    EXPECT_EQ(first.kind, 1);
    EXPECT_EQ(first.neighbours, (std::vector<int>{1, 4}));
    EXPECT_EQ(layout.pieces[1].kind, 2);
    EXPECT_EQ(layout.pieces[1].y, 401.25f);
    // The index is the one given in the file, not the position in the list: the third element
    // holds 4.
    EXPECT_EQ(layout.pieces[2].index, 4);
    EXPECT_EQ(layout.pieces[2].x, 1e-7f);
    EXPECT_EQ(layout.pieces[2].y, 3.4e38f);
    // The third coordinate is 0 in each slot.
    EXPECT_EQ(layout.slots, (std::vector<SlotPosition>{{-1620, 540, 0}, {-1620, 270, 0}, {1620, -810, 0}, {0.5f, -0.25f, 0}}));
  }
}

TEST(LevelLayoutDataTest, AbsentRootMembersKeepTheInitialValues) {
  LevelLayoutData empty;
  empty.FromJson(ParseValue("{}"));
  EXPECT_EQ(empty.levelKey, "");
  EXPECT_EQ(empty.sheetName, GameConstants::DefaultSheetName);
  // The initial count is 1 even though the list of pieces is empty.
  EXPECT_EQ(empty.pieceCount, 1);
  EXPECT_TRUE(empty.pieces.empty());
  EXPECT_TRUE(empty.slots.empty());

  LevelLayoutData noSheet;
  noSheet.FromJson(ParseValue(R"({"pieceCount":5,"pieces":[)" + Piece(0, "neighbours", "[]") + "]}"));
  EXPECT_EQ(noSheet.pieceCount, 5);  // stored as written, whatever the pieces say
  ASSERT_EQ(noSheet.pieces.size(), 1u);
  // A layout without a sheet name passes the default on to its pieces.
  EXPECT_EQ(noSheet.pieces[0].sheetName, GameConstants::DefaultSheetName);
  EXPECT_TRUE(noSheet.pieces[0].neighbours.empty());
}

TEST(LevelLayoutDataTest, MembersAreReadInAFixedOrderWhateverTheirOrderInTheText) {
  LevelLayoutData layout;
  // A piece takes its sheetName from the layout, so the root's name must be read before the pieces
  // even when it follows them in the text. Reading in text order would give both pieces the
  // default instead of "late".
  layout.FromJson(ParseValue(R"({"slots":[{"y":2,"x":1}],"pieces":[)" + Piece(0) + "," + Piece(1) +
                             R"(],"sheetName":"late","levelKey":"k"})"));
  ASSERT_EQ(layout.pieces.size(), 2u);
  EXPECT_EQ(layout.pieces[0].sheetName, "late");
  EXPECT_EQ(layout.pieces[1].sheetName, "late");
  EXPECT_EQ(layout.slots, (std::vector<SlotPosition>{{1, 2, 0}}));
}

TEST(LevelLayoutDataTest, NumbersGivenAsTextsAreReadInTheCurrentCulture) {
  const struct {
    const char* key;
    const char* value;
    Culture culture;
    // Both members are checked in each case. The one that is not replaced keeps the value Piece
    // gives it: 0.5 for shadowA, 3 for index.
    float shadowA;
    int index;
  } cases[] = {
      {"shadowA", R"("0.25")", Culture::Invariant(), 0.25f, 3},
      {"shadowA", R"("0.25")", kComma, 25.0f, 3},  // the point groups thousands there
      {"shadowA", R"(" 0,25 ")", kComma, 0.25f, 3},
      {"shadowA", "0.25", kComma, 0.25f, 3},  // a JSON number reads the same everywhere
      {"index", "3.0", Culture::Invariant(), 0.5f, 3},
      {"index", "3.0", kComma, 0.5f, 3},
      {"index", R"("3")", kComma, 0.5f, 3},
  };
  for (const auto& c : cases) {
    json::ScopedCulture culture(c.culture);
    PieceLayoutData piece;
    // The index cases pass 0 as the piece's own number, so a 3 can only come from the replaced
    // value.
    piece.FromJson(ParseValue(c.key == std::string_view("index") ? Piece(0, "index", c.value)
                                                                 : Piece(3, c.key, c.value)));
    EXPECT_EQ(piece.shadowA, c.shadowA) << c.key << "=" << c.value;
    EXPECT_EQ(piece.index, c.index) << c.key << "=" << c.value;
  }
}

// Each text is valid JSON that the reader must refuse. The expected counts show that a broken
// element is not kept and that pieces come before slots: a bad second piece leaves 1 and 0, a bad
// second slot after a good piece leaves 1 and 1. The value 1e39 fails because the largest float is
// about 3.4e38.
TEST(LevelLayoutDataTest, ABrokenPieceOrSlotFailsAndKeepsWhatWasReadBefore) {
  const std::string slot = R"({"x":1,"y":2})";
  const struct {
    std::string text;
    std::size_t pieces;
    std::size_t slots;
  } cases[] = {
      {R"({"pieces":[)" + Piece(0) + "," + Piece(1, "index", "3.5") + "],\"slots\":[" + slot + "]}", 1, 0},
      {R"({"pieces":[)" + Piece(0) + ",null],\"slots\":[" + slot + "]}", 1, 0},
      {R"({"pieces":[)" + Piece(0) + "," + Piece(1, "kind") + "]}", 1, 0},
      {R"({"pieces":[)" + Piece(0) + "," + Piece(1, "x", "null") + "]}", 1, 0},
      {R"({"pieces":[)" + Piece(0) + "," + Piece(1, "neighbours") + "]}", 1, 0},
      {R"({"pieces":[)" + Piece(0) + "," + Piece(1, "neighbours", "[1,null]") + "]}", 1, 0},
      {R"({"pieces":[)" + Piece(0) + "," + Piece(1, "neighbours", "[1.5]") + "]}", 1, 0},
      {R"({"pieces":[)" + Piece(0) + "," + Piece(1, "onFrame", R"("yes")") + "]}", 1, 0},
      {R"({"pieces":[)" + Piece(0) + "," + Piece(1, "y", "1e39") + "]}", 1, 0},
      {R"({"pieces":[)" + Piece(0) + "," + Piece(1, "spriteName", "null") + "]}", 1, 0},
      {R"({"pieces":[)" + Piece(0) + "],\"slots\":[" + slot + R"(,{"x":1}]})", 1, 1},
      {R"({"slots":[)" + slot + ",null]}", 0, 1},
      {R"({"slots":[)" + slot + R"(,{"x":"a","y":1}]})", 0, 1},
      {R"({"slots":{"a":{"x":1,"y":2}}})", 0, 0},
      {R"({"pieces":null})", 0, 0},
      {R"({"pieces":"abc"})", 0, 0},
      {R"({"levelKey":null})", 0, 0},
      {R"({"pieceCount":"many"})", 0, 0},
      {"[]", 0, 0},
      {"7", 0, 0},
  };
  for (const auto& c : cases) {
    // Parsed outside EXPECT_THROW, so the expected exception can only come from FromJson.
    const JsonData root = ParseValue(c.text);  // the text itself is JSON
    LevelLayoutData layout;
    EXPECT_THROW(layout.FromJson(root), json::JsonException) << c.text;
    EXPECT_EQ(layout.pieces.size(), c.pieces) << c.text;
    EXPECT_EQ(layout.slots.size(), c.slots) << c.text;
  }
}

// The record the layout tool writes for each piece: fields named like the keys.
struct WrittenPiece {
  std::int32_t index = 0;
  float x = 0, y = 0;
  std::string spriteName;
  std::int32_t onFrame = 0;
  float shadowX = 0, shadowY = 0, shadowR = 1, shadowG = 1, shadowB = 1, shadowA = 0.5f;
  std::int32_t kind = 1;
  std::vector<std::int32_t> neighbours;
  // Pairs each key with the member that RecordToJson writes under it. A key dropped here would be
  // missing from the text, and the reader throws on a piece without, for example, kind or
  // neighbours.
  static constexpr auto JsonFields() {
    using P = WrittenPiece;
    return std::tuple{json::Field{"index", &P::index},     json::Field{"x", &P::x},
                      json::Field{"y", &P::y},             json::Field{"spriteName", &P::spriteName},
                      json::Field{"onFrame", &P::onFrame}, json::Field{"shadowX", &P::shadowX},
                      json::Field{"shadowY", &P::shadowY}, json::Field{"shadowR", &P::shadowR},
                      json::Field{"shadowG", &P::shadowG}, json::Field{"shadowB", &P::shadowB},
                      json::Field{"shadowA", &P::shadowA}, json::Field{"kind", &P::kind},
                      json::Field{"neighbours", &P::neighbours}};
  }
};

// What the writer gives, the reader reads back bit for bit, in any culture.
TEST(LevelLayoutDataTest, ReadsBackWhatTheRecordWriterWrites) {
  // A fixed seed, so that a failing run can be repeated.
  std::mt19937 random(7);
  std::vector<WrittenPiece> written;
  // Values that are hard to print and read back exactly: 0.1 has no exact binary form, 16777216 is
  // 2 to the 24th, where floats begin to skip whole numbers, and 1e-45 rounds to the smallest
  // float above zero.
  const float fixed[] = {0.1f, 1e-7f, 3.4e38f, -1620.0f, 540.0f, 0.3f, -0.0f, 16777216.0f, 1e-45f};
  for (int i = 0; i < 200; ++i) {
    WrittenPiece p;
    p.index = i * 3;
    const auto any = [&] {
      // Taking 32 random bits as a float reaches all exponents, which a uniform range would hardly
      // do. Infinities and NaN become 1, because JSON numbers cannot express them.
      const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
      return std::isfinite(f) ? f : 1.0f;
    };
    // The 9 is the length of fixed and must change with it; a larger limit would read past the
    // array.
    p.x = i < 9 ? fixed[i] : any();
    p.y = any();
    p.shadowA = std::uniform_real_distribution<float>(0, 1)(random);
    p.spriteName = "piece \"" + std::to_string(i) + "\"\\";
    // Piece 0 gets -1 as a neighbour, so negative numbers in the list are covered as well.
    p.neighbours = {i - 1, i + 1};
    written.push_back(p);
  }
  std::string text = R"({"pieces":[)";
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (i) text += ',';
    text += json::RecordToJson(written[i]);
  }
  text += "]}";

  // The text is written once, before either culture is set, and must read the same under both.
  for (const Culture& culture : {Culture::Invariant(), kComma}) {
    json::ScopedCulture scoped(culture);
    LevelLayoutData layout;
    layout.FromJson(ParseValue(text));
    // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(layout.pieces.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
      const PieceLayoutData& read = layout.pieces[i];
      EXPECT_EQ(read.index, written[i].index);
      // Exact equality (-0 reads back as 0: "-0" is an integer in JSON).
      EXPECT_EQ(read.x, written[i].x);
      EXPECT_EQ(read.y, written[i].y);
      EXPECT_EQ(read.shadowA, written[i].shadowA);
      EXPECT_EQ(read.spriteName, written[i].spriteName);
      EXPECT_EQ(read.neighbours, written[i].neighbours);
    }
  }
}

}  // namespace
