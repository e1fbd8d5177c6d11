/*
 * Checks the JSON tree and the two ways of writing JSON. JsonData::Parse turns text into nodes
 * that are looked up by key or position; Set, Add and SetArray build the same nodes by hand, and
 * ToJson writes them out. RecordToJson writes a plain struct directly from its JsonFields list.
 * ToString gives the text of one node and follows the current culture, while ToJson and
 * RecordToJson do not, so tests that depend on this set a ScopedCulture first.
 */
#include "json/JsonData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using json::Culture;
using json::JsonData;
using json::JsonException;
using json::JsonType;

// Parse answers an empty optional for the text "null". That becomes a logic_error here, so it
// cannot be mistaken for the JsonException that the tests expect.
JsonData ParseValue(std::string_view text) {
  std::optional<JsonData> node = JsonData::Parse(text);
  if (!node) throw std::logic_error("parsed to nothing");
  return *node;
}

// A point or an exponent makes a Double even of a whole number such as 7.0 or 7e0. Other numbers
// take the first of Int, Long and Double that can hold them, so 2147483647 is Int and 2147483648
// is Long. A value too small for a double, 1e-400, is still accepted.
TEST(JsonParseTest, ClassifiesNumbersByTheirText) {
  const struct {
    const char* text;
    JsonType type;
  } cases[] = {
      {"7", JsonType::Int},
      {"-0", JsonType::Int},
      {"7.0", JsonType::Double},
      {"7e0", JsonType::Double},
      {"7E0", JsonType::Double},
      {"2147483647", JsonType::Int},
      {"-2147483648", JsonType::Int},
      {"2147483648", JsonType::Long},
      {"-2147483649", JsonType::Long},
      {"9223372036854775807", JsonType::Long},
      {"-9223372036854775808", JsonType::Long},
      {"9223372036854775808", JsonType::Double},  // beyond every 64-bit integer
      {"1e-400", JsonType::Double},
      {"\"7\"", JsonType::String},
      {"true", JsonType::Boolean},
      {"{}", JsonType::Object},
      {"[]", JsonType::Array},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseValue(c.text).Type(), c.type) << c.text;
  EXPECT_EQ(ParseValue("2147483648").ToString(), "2147483648");
  EXPECT_EQ(ParseValue("-9223372036854775808").ToString(), "-9223372036854775808");
}

// The two nulls differ: a null document yields no node at all, while a null member exists, has
// type None and is written back as null. Reading its text, count or members throws.
TEST(JsonParseTest, NullTextGivesNothingButANullMemberIsAnUntypedNode) {
  EXPECT_FALSE(JsonData::Parse("null"));
  EXPECT_FALSE(JsonData::Parse(" \r\n\tnull "));
  const JsonData root = ParseValue(R"({"a":null,"b":[null]})");
  EXPECT_TRUE(root.Has("a"));
  EXPECT_EQ(root["a"].Type(), JsonType::None);
  EXPECT_EQ(root["b"][0].Type(), JsonType::None);
  EXPECT_THROW(root["a"].ToString(), JsonException);
  EXPECT_THROW(root["a"].Count(), JsonException);
  EXPECT_THROW(root["a"]["x"], JsonException);
  EXPECT_EQ(root.ToJson(), R"({"a":null,"b":[null]})");
}

TEST(JsonParseTest, RejectsTextThatIsNotJson) {
  // Brackets that match and would be valid but for their depth: 512 levels parse and 513 throw.
  const std::string deep = std::string(513, '[') + std::string(513, ']');
  for (std::string_view text : std::initializer_list<std::string_view>{"", " ", "{", "[1,]", "{'a':1}", "{\"a\" 1}", "nul", "1 2", "01", "+1", ".5", "NaN",
                                "\"\xFF\"", "\"a\nb\"", "\"\\ud800\"", "1e400", "-1e400", "[1e999]", "/*c*/1",
                                std::string_view(deep)}) {
    // Only the first 20 characters are shown, since the nested case is 1026 long.
    EXPECT_THROW(JsonData::Parse(text), JsonException) << text.substr(0, 20);
  }
  const std::string deepest = std::string(512, '[') + std::string(512, ']');
  EXPECT_NO_THROW(JsonData::Parse(deepest));
}

TEST(JsonParseTest, RepeatedKeyKeepsItsFirstPlaceAndTakesTheLastValue) {
  EXPECT_EQ(ParseValue(R"({"a":1,"b":2,"a":[3]})").ToJson(), R"({"a":[3],"b":2})");
}

TEST(JsonDataTest, LookupsThatDoNotFitTheNodeThrow) {
  // Const, so the lookups use the const operator[]; the tree-building test below assigns through
  // the non-const one.
  const JsonData root = ParseValue(R"({"o":{"k":1},"a":[1,2],"s":"t","n":5})");
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"absent key", [&] { root["missing"]; }},
      {"key is case-sensitive", [&] { root["O"]; }},
      {"member of an array", [&] { root["a"]["k"]; }},
      {"member of a string", [&] { root["s"]["k"]; }},
      {"has-member of an array", [&] { root["a"].Has("k"); }},
      {"has-member of a number", [&] { root["n"].Has("k"); }},
      {"count of a string", [&] { root["s"].Count(); }},
      {"count of a number", [&] { root["n"].Count(); }},
      {"position out of range", [&] { root["a"][2]; }},
      {"position of an object", [&] { root["o"][0]; }},
      {"position of a number", [&] { root["n"][0]; }},
  };
  for (const auto& [name, operation] : cases) EXPECT_THROW(operation(), JsonException) << name;
  EXPECT_EQ(root.Count(), 4u);
  EXPECT_EQ(root["a"].Count(), 2u);
  EXPECT_EQ(root["o"]["k"].ToString(), "1");
}

// The culture changes only a number node's own text. The string "0.25" keeps its point, and the
// nested array is given as JSON, so its 0.5 keeps the point under the comma culture too. 12.0 is a
// Double but reads "12".
TEST(JsonDataTest, NodeTextOfNumbersFollowsTheCurrentCulture) {
  const JsonData root = ParseValue(R"([0.25,12,12.0,-7.5e2,1e-7,1e15,"0.25",true,[1,{"a":0.5}]])");
  const struct {
    Culture culture;
    std::vector<std::string> texts;
  } cases[] = {
      {Culture::Invariant(), {"0.25", "12", "12", "-750", "1E-07", "1E+15", "0.25", "true", R"([1,{"a":0.5}])"}},
      {Culture{",", "."}, {"0,25", "12", "12", "-750", "1E-07", "1E+15", "0.25", "true", R"([1,{"a":0.5}])"}},
  };
  for (const auto& c : cases) {
    json::ScopedCulture culture(c.culture);
    for (std::size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(root[i].ToString(), c.texts[i]) << i;
    // The tree writer stays invariant whatever the culture.
    EXPECT_EQ(root.ToJson(), R"([0.25,12,12,-750,1E-07,1E+15,"0.25",true,[1,{"a":0.5}]])");
  }
}

TEST(JsonDataTest, BuildsTreesWithNewNodesSetMemberAndAppend) {
  JsonData root;
  // Set turns the untyped root into an object and returns a node, so calls chain. 1 << 40 does not
  // fit 32 bits and must come out whole as 1099511627776.
  root.Set("levelKey", "L1").Set("count", 2).Set("big", std::int64_t{1} << 40);
  JsonData pieces;
  // Needed before Count(), which throws on an untyped node, and the way to get an array with no
  // elements.
  pieces.SetArray();
  EXPECT_EQ(pieces.Count(), 0u);
  // A string given to the constructor is stored as text, not parsed, so its quotes appear escaped
  // in the output. The default node is written as null.
  pieces.Add(JsonData(std::string(R"({"x":1})"))).Add(JsonData());
  root.Set("pieces", pieces);
  root.Set("levelKey", "L2");  // an existing key keeps its place
  EXPECT_EQ(root.ToJson(), R"({"levelKey":"L2","count":2,"big":1099511627776,"pieces":["{\"x\":1}",null]})");

  JsonData appended;
  appended.Add(1);  // an untyped node becomes an array
  EXPECT_EQ(appended.ToJson(), "[1]");
  JsonData text("t");
  // Only an untyped node changes its kind on Add or Set. A string refuses both and an array
  // refuses Set, so existing content is not lost by a mistaken call.
  EXPECT_THROW(text.Add(1), JsonException);
  EXPECT_THROW(text.Set("k", 1), JsonException);
  EXPECT_THROW(appended.Set("k", 1), JsonException);
  text.SetArray();  // any other node becomes an empty array
  EXPECT_EQ(text.ToJson(), "[]");
  // The non-const operator[] refers into the tree, so the assignment replaces the element inside
  // root.
  root["pieces"][0] = JsonData(3);
  EXPECT_EQ(root["pieces"].ToJson(), "[3,null]");
}

TEST(JsonWriterTest, EscapesEverythingOutsidePrintableAscii) {
  const struct {
    std::string text;
    const char* json;
  } cases[] = {
      {"plain ~!", R"("plain ~!")"},
      {"\"\\/", R"("\"\\/")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\0\x01\x1F\x7F", 4), R"("\u0000\u0001\u001F\u007F")"},
      {"\xC3\xA9\xE2\x82\xAC", R"("\u00E9\u20AC")"},
      {"\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"},  // UTF-16 surrogate pair
      {"a\xFF" "b\xC3", R"("a\uFFFDb\uFFFD")"},   // bytes that are not UTF-8
      {"\xED\xA0\x80", R"("\uFFFD\uFFFD\uFFFD")"},  // an encoded surrogate is not UTF-8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonData(c.text).ToJson(), c.json) << c.json;
    const std::string back = ParseValue(c.json).ToString();
    // Rows with invalid bytes were written with replacements and cannot read back equal. Just
    // those rows contain 0xFF or 0xED.
    if (c.text.find('\xFF') == std::string::npos && c.text.find('\xED') == std::string::npos) {
      EXPECT_EQ(back, c.text) << c.json;
    }
  }
  JsonData keyed;
  keyed.Set("k\"\n", 1);
  EXPECT_EQ(keyed.ToJson(), R"({"k\"\n":1})");
}

// The first text is already in the writer's own form, so it must come back unchanged, empty key
// included. The second shows that spacing and trailing zeros are not kept.
TEST(JsonWriterTest, TreeTextParsesBackToTheSameText) {
  const char* text =
      R"({"a":[1,-2147483649,0.1,1E-07,3.4E+38,"\u00E9\"",false,{},[]],"b":{"c":null,"d":-0.5},"":1.7976931348623157E+308})";
  EXPECT_EQ(ParseValue(text).ToJson(), text);
  EXPECT_EQ(ParseValue(" { \"a\" : [ 1 , 2.50 ] } ").ToJson(), R"({"a":[1,2.5]})");
}

struct Cell {
  float x = 0;
  float y = 0;
  // Pairs each key with a pointer to its member; the keys are written in the order of this tuple.
  static constexpr auto JsonFields() { return std::tuple{json::Field{"x", &Cell::x}, json::Field{"y", &Cell::y}}; }
};

struct Sample {
  std::int32_t index = 0;
  float value = 0;
  std::string name;
  std::vector<std::int32_t> list;
  static constexpr auto JsonFields() {
    return std::tuple{json::Field{"index", &Sample::index}, json::Field{"value", &Sample::value},
                      json::Field{"name", &Sample::name}, json::Field{"list", &Sample::list}};
  }
};

TEST(RecordToJsonTest, WritesFieldsInDeclarationOrderInTheInvariantCulture) {
  // A writer that used the current culture would put "0,1" into the output, which is no longer one
  // JSON number.
  json::ScopedCulture comma(Culture{",", "."});
  EXPECT_EQ(json::RecordToJson(Cell{-1620, 540}), R"({"x":-1620,"y":540})");
  // A float is written with its own shortest digits; widened to double first, 0.1f would come out
  // as 0.10000000149011612.
  EXPECT_EQ(json::RecordToJson(Cell{0.1f, 1e-7f}), R"({"x":0.1,"y":1E-07})");
  EXPECT_EQ(json::RecordToJson(Cell{3.4e38f, -0.5f}), R"({"x":3.4E+38,"y":-0.5})");
  EXPECT_EQ(json::RecordToJson(Sample{-3, 0.3f, "a\"b\\c\xC3\xA9", {4, -5}}),
            R"({"index":-3,"value":0.3,"name":"a\"b\\c\u00E9","list":[4,-5]})");
  // Empty strings and lists are written, not left out.
  EXPECT_EQ(json::RecordToJson(Sample{}), R"({"index":0,"value":0,"name":"","list":[]})");
  // JSON has no number for infinity, so the writer throws.
  EXPECT_THROW(json::RecordToJson(Cell{std::numeric_limits<float>::infinity(), 0}), JsonException);
}

}  // namespace
