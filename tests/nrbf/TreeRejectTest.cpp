// Streams that are not well formed are rejected, whatever their fields claim.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "nrbf/Dictionary.h"
#include "nrbf/GraphReader.h"
#include "nrbf/List.h"
#include "nrbf/Tree.h"

namespace {

// Builds streams by hand.
struct Bytes {
  std::string s;
  Bytes& u8(int v) {
    s.push_back(static_cast<char>(v));
    return *this;
  }
  Bytes& i32(int64_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<int>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  Bytes& str(const std::string& t) {
    u8(static_cast<int>(t.size()));
    s += t;
    return *this;
  }
  Bytes& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
  // SystemClassWithMembersAndTypes `id` "A" with one Int32 member (value follows).
  Bytes& classA(int32_t id) { return u8(4).i32(id).str("A").i32(1).str("x").u8(0).u8(8); }
  // SystemClassWithMembersAndTypes `id` "R" with one member of class "A" (value follows).
  Bytes& classR(int32_t id) { return u8(4).i32(id).str("R").i32(1).str("r").u8(3).str("A"); }
  Bytes& end() { return u8(11); }
};

TEST(NrbfTree, AcceptsAWellFormedStream) {
  auto tree = nrbf::Tree::Parse(Bytes().header().classA(1).i32(5).end().s);
  ASSERT_TRUE(tree.has_value());
  EXPECT_EQ(tree->Values(*tree->Root())[0].AsInt32(), 5);
}

TEST(NrbfTree, RejectsMalformedStreams) {
  struct Case {
    const char* what;
    const char* reason;  // part of the error message
    std::string bytes;
  };
  std::string deep = Bytes().header().s;
  for (int i = 1; i <= 100; ++i) deep += Bytes().classR(i).s;  // each holds the next inline
  deep += Bytes().u8(10).end().s;
  const Case cases[] = {
      {"nothing", "ends early", ""},
      {"no stream header", "no stream header", Bytes().classA(1).i32(5).end().s},
      {"unknown version", "unknown stream version", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).classA(1).i32(5).end().s},
      {"no message end", "ends early", Bytes().header().classA(1).i32(5).s},
      {"unknown record", "unexpected record", Bytes().header().u8(0x30).end().s},
      {"method call record", "unexpected record", Bytes().header().u8(21).end().s},
      {"members without types", "without member types", Bytes().header().u8(2).i32(1).str("A").i32(1).str("x").i32(5).end().s},
      {"reference to nothing", "reference to no object", Bytes().header().classR(1).u8(9).i32(77).end().s},
      {"no root object", "no root object", Bytes().header(9).classA(1).i32(5).end().s},
      {"id given twice", "given twice", Bytes().header().classR(1).classA(1).i32(5).end().s},
      {"object id 0", "object id 0", Bytes().header(0).classA(0).i32(5).end().s},
      {"string past the data", "longer than the data", Bytes().header().u8(12).i32(2).u8(0xFF).u8(0xFF).u8(0x7F).end().s},
      {"string length past 31 bits", "out of range", Bytes().header().u8(12).i32(2).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x7F).end().s},
      {"member count past the data", "more members than the data", Bytes().header().u8(4).i32(1).str("A").i32(0x7FFFFFFF).end().s},
      {"negative member count", "negative member count", Bytes().header().u8(4).i32(1).str("A").i32(-1).end().s},
      {"array past the data", "longer than the data", Bytes().header().u8(15).i32(1).i32(0x7FFFFFFF).u8(8).end().s},
      {"negative array length", "negative array length", Bytes().header().u8(16).i32(1).i32(-5).end().s},
      {"array of too many slots", "larger than the runtime allows",
       Bytes().header().u8(7).i32(1).u8(2).i32(2).i32(0x10000).i32(0x10000).u8(2).end().s},
      {"null run past the array", "beyond the array", Bytes().header().u8(16).i32(1).i32(3).u8(13).u8(4).end().s},
      {"huge null run", "beyond the array", Bytes().header().u8(16).i32(1).i32(3).u8(14).i32(0x7FFFFFFF).end().s},
      {"null run in a member", "outside an array", Bytes().header().classR(1).u8(13).u8(2).end().s},
      {"unknown metadata", "unknown metadata", Bytes().header().u8(1).i32(1).i32(42).i32(5).end().s},
      {"class of an unknown library", "unknown library", Bytes().header().u8(5).i32(1).str("A").i32(0).i32(3).end().s},
      {"member of an unknown library", "unknown library", Bytes().header().u8(4).i32(1).str("A").i32(1).str("x").u8(4).str("B").i32(3).u8(10).end().s},
      {"boolean other than 0 or 1", "boolean", Bytes().header().u8(4).i32(1).str("A").i32(1).str("b").u8(0).u8(1).u8(2).end().s},
      {"unknown primitive type", "unknown primitive type", Bytes().header().u8(4).i32(1).str("A").i32(1).str("x").u8(0).u8(4).end().s},
      {"typed primitive in a class slot", "typed primitive", Bytes().header().classR(1).u8(8).u8(8).i32(1).end().s},
      {"negative array id", "not positive", Bytes().header(-1).u8(16).i32(-1).i32(0).end().s},
      {"records nested too deep", "nested too deep", deep},
      {"bytes after the end", "after the end", Bytes().header().classA(1).i32(5).end().u8(0).s},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(nrbf::Tree::Parse(c.bytes, &error).has_value()) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

// The tree keeps any graph; mapping it onto a collection refuses cycles and wrong shapes.
TEST(NrbfTree, MappingRejectsCyclesAndWrongShapes) {
  const std::string listName =
      "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
      "PublicKeyToken=b77a5c561934e089]]";
  auto intList = [&](const std::string& itemsValue, const std::string& records, int32_t size) {
    Bytes b;
    b.header().u8(4).i32(1);
    b.u8(static_cast<int>(listName.size())).s += listName;
    b.i32(3).str("_items").str("_size").str("_version").u8(7).u8(0).u8(0).u8(8).u8(8).u8(8);
    b.s += itemsValue;
    b.i32(size).i32(0);
    b.s += records;
    return b.end().s;
  };
  using Reader = nrbf::ClassTraits<nrbf::List<int32_t>>;
  auto read = [&](const std::string& bytes) {
    auto tree = nrbf::Tree::Parse(bytes);
    if (!tree) return false;
    nrbf::GraphReader r(*tree);
    return Reader::Read(r, *r.TakeRoot(), [](const nrbf::Object&) { return 0; }).has_value();
  };
  std::string items = Bytes().u8(15).i32(2).i32(2).u8(8).i32(5).i32(0).s;
  EXPECT_TRUE(read(intList(Bytes().u8(9).i32(2).s, items, 1)));
  EXPECT_TRUE(nrbf::Tree::Parse(intList(Bytes().u8(9).i32(1).s, "", 0)).has_value()) << "a cycle is a graph";
  EXPECT_FALSE(read(intList(Bytes().u8(9).i32(1).s, "", 0))) << "items that are the list itself";
  EXPECT_FALSE(read(intList(Bytes().u8(10).s, "", 0))) << "no item array";
  EXPECT_FALSE(read(intList(Bytes().u8(9).i32(2).s, items, 3))) << "count beyond the capacity";
  EXPECT_FALSE(read(intList(Bytes().u8(9).i32(2).s, items, -1))) << "negative count";
  EXPECT_FALSE(read(intList(Bytes().u8(9).i32(2).s, Bytes().u8(15).i32(2).i32(2).u8(8).i32(5).i32(7).s, 1)))
      << "a stale value past the count";
  EXPECT_FALSE(read(intList(Bytes().u8(9).i32(2).s, Bytes().u8(15).i32(2).i32(2).u8(9).i32(5).i32(0).i32(0).i32(0).s, 1)))
      << "items of another type";
}

}  // namespace
