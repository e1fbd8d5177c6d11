// The record tree: streams that are not well formed are rejected, whatever their fields claim,
// and well-formed ones keep every value.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <vector>

#include "nrbf/Dictionary.h"
#include "nrbf/GraphReader.h"
#include "nrbf/List.h"
#include "nrbf/Tree.h"

namespace {

// Builds streams by hand.
struct Bytes {
  // The stream so far. The methods append to it and return the builder, so records can be chained;
  // tests also append to it directly or join finished pieces.
  std::string s;
  // Keeps the low eight bits, so values above 127 can be given as plain ints.
  Bytes& u8(int v) {
    s.push_back(static_cast<char>(v));
    return *this;
  }
  // Lowest byte first. The wide parameter takes negative ids as well as unsigned bit patterns: -3
  // becomes FD FF FF FF, and a float's 32 bits pass through unchanged.
  Bytes& i32(int64_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<int>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  Bytes& i64(uint64_t v) {
    for (int i = 0; i < 8; ++i) u8(static_cast<int>((v >> (8 * i)) & 0xFF));
    return *this;
  }
  // Writes the length as a single byte, which holds only for texts of up to 127 bytes. The format
  // stores seven bits of length in each byte and uses the top bit to say that another follows.
  Bytes& str(const std::string& t) {
    u8(static_cast<int>(t.size()));
    s += t;
    return *this;
  }
  // The stream header record: type 0, the root object's id, a header id, then major version 1 and
  // minor version 0. The root id must match an object that follows, or the stream is refused.
  Bytes& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
  // SystemClassWithMembersAndTypes `id` "A" with one Int32 member (value follows).
  Bytes& classA(int32_t id) { return u8(4).i32(id).str("A").i32(1).str("x").u8(0).u8(8); }
  // SystemClassWithMembersAndTypes `id` "R" with one member of class "A" (value follows).
  Bytes& classR(int32_t id) { return u8(4).i32(id).str("R").i32(1).str("r").u8(3).str("A"); }
  // The message end record, which a stream needs even when its objects are complete.
  Bytes& end() { return u8(11); }
};

// The trailing bytes include ones that look like a message end and the start of a class record, so
// a parser that kept reading would be noticed. The lone zero byte needs its explicit length, as
// the literal alone would give an empty string.
TEST(NrbfTree, AcceptsAWellFormedStream) {
  // Whatever follows the message end is not part of the stream.
  for (const std::string& after : {std::string(), std::string("\0", 1), std::string("garbage\x0B\x04")}) {
    auto tree = nrbf::Tree::Parse(Bytes().header().classA(1).i32(5).end().s + after);
    ASSERT_TRUE(tree.has_value()) << after.size() << " bytes after the end";
    EXPECT_EQ(tree->Values(*tree->Root())[0].AsInt32(), 5);
  }
}

TEST(NrbfTree, RejectsMalformedStreams) {
  struct Case {
    const char* what;
    const char* reason;  // part of the error message
    std::string bytes;
  };
  std::string deep = Bytes().header().s;
  // classR leaves its member's value open, so the next record becomes that value and the nesting
  // grows by one level each time.
  for (int i = 1; i <= 100; ++i) deep += Bytes().classR(i).s;  // each holds the next inline
  // Record 10 is a null and closes the innermost member. With the message end in place, depth is
  // the one thing wrong with this stream.
  deep += Bytes().u8(10).end().s;
  // Several cases turn on arithmetic. Length bytes FF FF 7F mean 2097151, within 31 bits but far
  // past the data, while FF FF FF FF 7F give 35 one bits and leave the range altogether. The two
  // dimensions of 0x10000 multiply to 2^32, which would wrap to 0 in 32 bits and pass for an empty
  // array. A null run of 4 overshoots an array of 3 slots by one.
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
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(nrbf::Tree::Parse(c.bytes, &error).has_value()) << c.what;
    // Matching the reason as well shows that the stream fell to the intended check and not to an
    // earlier one.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

// The tree keeps any graph; mapping it onto a collection refuses cycles and wrong shapes.
TEST(NrbfTree, MappingRejectsCyclesAndWrongShapes) {
  // 126 characters long, which just fits the single length byte written below; a name over 127
  // would need a second one.
  const std::string listName =
      "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
      "PublicKeyToken=b77a5c561934e089]]";
  // Builds a stream whose root is a list with id 1. itemsValue is the record that stands as the
  // value of _items, records holds whatever follows the list, such as the array it refers to, and
  // size is the claimed count; the version is 0.
  auto intList = [&](const std::string& itemsValue, const std::string& records, int32_t size) {
    Bytes b;
    b.header().u8(4).i32(1);
    b.u8(static_cast<int>(listName.size())).s += listName;
    // After the names come the member kinds, 7 for a primitive array and 0 for a primitive, and
    // then the element or value type of each, 8 for Int32.
    b.i32(3).str("_items").str("_size").str("_version").u8(7).u8(0).u8(0).u8(8).u8(8).u8(8);
    // Member values follow in the order of the names, so this has to stand before the size and
    // version. A referenced array comes only after the whole list record.
    b.s += itemsValue;
    b.i32(size).i32(0);
    b.s += records;
    return b.end().s;
  };
  using Reader = nrbf::ClassTraits<nrbf::List<int32_t>>;
  // Gives false for a stream that does not parse as well as for one that does not map. That is why
  // the cycle below is first parsed on its own: it shows that the refusal comes from the mapping.
  auto read = [&](const std::string& bytes) {
    auto tree = nrbf::Tree::Parse(bytes);
    if (!tree) return false;
    nrbf::GraphReader r(*tree);
    return Reader::Read(r, *r.TakeRoot(), [](const nrbf::Object&) { return 0; }).has_value();
  };
  // An Int32 array with id 2 and the values 5 and 0. With a size of 1 the second slot is spare
  // capacity, and it has to be zero.
  std::string items = Bytes().u8(15).i32(2).i32(2).u8(8).i32(5).i32(0).s;
  EXPECT_TRUE(read(intList(Bytes().u8(9).i32(2).s, items, 1)));
  EXPECT_TRUE(nrbf::Tree::Parse(intList(Bytes().u8(9).i32(1).s, "", 0)).has_value()) << "a cycle is a graph";
  EXPECT_FALSE(read(intList(Bytes().u8(9).i32(1).s, "", 0))) << "items that are the list itself";
  EXPECT_FALSE(read(intList(Bytes().u8(10).s, "", 0))) << "no item array";
  EXPECT_FALSE(read(intList(Bytes().u8(9).i32(2).s, items, 3))) << "count beyond the capacity";
  EXPECT_FALSE(read(intList(Bytes().u8(9).i32(2).s, items, -1))) << "negative count";
  EXPECT_FALSE(read(intList(Bytes().u8(9).i32(2).s, Bytes().u8(15).i32(2).i32(2).u8(8).i32(5).i32(7).s, 1)))
      << "a stale value past the count";
  // Type 9 is Int64, so the four 32-bit numbers make up two elements, 5 and 0. The array itself is
  // well formed, and only its element type is wrong for the list.
  EXPECT_FALSE(read(intList(Bytes().u8(9).i32(2).s, Bytes().u8(15).i32(2).i32(2).u8(9).i32(5).i32(0).i32(0).i32(0).s, 1)))
      << "items of another type";
}

// Every kind of primitive keeps its value, whether the record came alone, in a run of its
// class's records or in an array, and arrays keep their dimensions.
TEST(NrbfTree, KeepsTheValuesOfEveryPrimitiveKind) {
  // One value for each member of class P, in stream order. The 16-bit and 64-bit integers and the
  // date are held as raw unsigned bits, so they can be compared with Bits without sign
  // conversions.
  struct Fixed {
    bool b;
    uint8_t byte;
    uint16_t int16;
    int32_t int32;
    uint64_t int64;
    float single;
    double real;
    uint64_t dateTime;
  };
  // The first date sets both the highest and the lowest bit, so losing any half of the 64 bits
  // shows. The other rows add extremes such as 2147483647 and all one bits.
  const Fixed fixed[] = {{true, 200, 0xFFFE, -7, 0x0102030405060708u, 1.5f, 2.25, 0x8000000000000001u},
                         {false, 1, 2, 3, 4, -0.5f, -8.0, 5},
                         {true, 0, 0, 2147483647, ~0ull, 0.0f, 1e300, 0}};
  // The order of the writes must follow the type codes given with the class: Boolean, Byte, Int16,
  // Int32, Int64, Single, Double, DateTime. Floating-point numbers go in by their bit patterns, so
  // no rounding can occur.
  auto values = [](Bytes& b, const Fixed& f) {
    b.u8(f.b ? 1 : 0).u8(f.byte).u8(f.int16 & 0xFF).u8(f.int16 >> 8).i32(f.int32).i64(f.int64);
    b.i32(std::bit_cast<uint32_t>(f.single)).i64(std::bit_cast<uint64_t>(f.real)).i64(f.dateTime);
  };
  Bytes b;
  b.header().u8(4).i32(1).str("P").i32(8);
  for (const char* name : {"b", "u", "s", "i", "l", "f", "d", "t"}) b.str(name);
  // Eight zeros mark the members as primitives; the next eight bytes are their types, in the order
  // of the names.
  b.u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(1).u8(2).u8(7).u8(8).u8(9).u8(11).u8(6).u8(13);
  values(b, fixed[0]);
  // Two more of the class in an array: the first looks its metadata up, the second follows.
  b.u8(16).i32(2).i32(3);
  b.u8(1).i32(-3).i32(1);
  values(b, fixed[1]);
  b.u8(1).i32(-4).i32(1);
  values(b, fixed[2]);
  b.u8(10);
  // A decimal is stored as text, here "12.5", and a character as UTF-8. The bytes C3 A9 decode to
  // (3 << 6) | 0x29 = 0xE9, the code point checked further down.
  b.u8(4).i32(5).str("Q").i32(2).str("m").str("c").u8(0).u8(0).u8(5).u8(3).str("12.5").u8(0xC3).u8(0xA9);
  b.u8(15).i32(6).i32(2).u8(9).i64(0x1122334455667788u).i64(9);
  b.u8(15).i32(7).i32(3).u8(1).u8(1).u8(0).u8(1);
  // A rectangular array with lower bounds: two dimensions of lengths 2 and 3 starting at -1 and 4,
  // so 2 * 3 = 6 Int32 cells have to follow.
  b.u8(7).i32(8).u8(5).i32(2).i32(2).i32(3).i32(-1).i32(4).u8(0).u8(8);
  for (int i = 0; i < 6; ++i) b.i32(i * 10);
  std::string error;
  auto tree = nrbf::Tree::Parse(b.end().s, &error);
  ASSERT_TRUE(tree.has_value()) << error;

  auto expect = [&](const nrbf::Object& o, const Fixed& f) {
    auto v = tree->Values(o);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].AsBoolean(), f.b);
    EXPECT_EQ(tree->Bits(v[1]), f.byte);
    // Bits are not sign-extended: 0xFFFE, which is -2 as an Int16, has to come back as 0xFFFE and
    // not with the upper bits filled.
    EXPECT_EQ(tree->Bits(v[2]), f.int16);
    EXPECT_EQ(v[3].AsInt32(), f.int32);
    EXPECT_EQ(tree->Bits(v[4]), f.int64);
    EXPECT_EQ(v[5].AsSingle(), f.single);
    EXPECT_EQ(std::bit_cast<double>(tree->Bits(v[6])), f.real);
    EXPECT_EQ(tree->Bits(v[7]), f.dateTime);
    EXPECT_TRUE(v[7].Is(nrbf::PrimitiveType::DateTime));
  };
  expect(*tree->Root(), fixed[0]);
  auto slots = tree->Values(*tree->Find(2));
  ASSERT_EQ(slots.size(), 3u);
  expect(*tree->Resolve(slots[0]), fixed[1]);
  expect(*tree->Resolve(slots[1]), fixed[2]);
  EXPECT_TRUE(slots[2].IsNull());

  auto q = tree->Values(*tree->Find(5));
  EXPECT_EQ(tree->DecimalText(q[0]), "12.5");
  EXPECT_EQ(q[1].payload, 0xE9u) << "the code point of the character";

  auto longs = tree->Values(*tree->Find(6));
  ASSERT_EQ(longs.size(), 2u);
  EXPECT_EQ(tree->Bits(longs[0]), 0x1122334455667788u);
  EXPECT_EQ(tree->Bits(longs[1]), 9u);
  std::vector<bool> flags;
  for (const nrbf::Value& v : tree->Values(*tree->Find(7))) flags.push_back(v.AsBoolean());
  EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));

  const nrbf::Object& grid = *tree->Find(8);
  const auto& info = tree->Array(grid);
  EXPECT_EQ(info.length, 6);
  auto lengths = tree->Lengths(info);
  auto bounds = tree->LowerBounds(info);
  EXPECT_EQ(std::vector<int32_t>(lengths.begin(), lengths.end()), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(std::vector<int32_t>(bounds.begin(), bounds.end()), (std::vector<int32_t>{-1, 4}));
  auto cells = tree->Values(grid);
  ASSERT_EQ(cells.size(), 6u);
  // The cells come back as one flat run in stream order, whatever the dimensions.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(cells[i].AsInt32(), static_cast<int32_t>(i) * 10);
  auto single = tree->Lengths(tree->Array(*tree->Find(2)));
  EXPECT_EQ(std::vector<int32_t>(single.begin(), single.end()), (std::vector<int32_t>{3}));
  // An array without lower bounds in its record reports none, rather than a list of zeros.
  EXPECT_TRUE(tree->LowerBounds(tree->Array(*tree->Find(2))).empty());
}

// Records of one class that follow each other (the pairs of a dictionary) are read in one
// go; a fault inside such a run is found where a record read alone would show it.
TEST(NrbfTree, RunsOfRecordsAreCheckedLikeSingleOnes) {
  // An array of five pairs (Int32, Boolean), the first with the metadata; one of the later
  // records may be spoilt.
  struct Fault {
    // The loop that uses this starts at 1, so 0 never matches and the stream stays whole. The
    // other defaults of id 0 and metadata -1 apply only to a chosen record.
    int record = 0;  // 1 to 4; 0 for none
    int32_t id = 0, metadata = -1;
    uint8_t flag = 1;
  };
  // The root is the array with id 2. Its first pair has id -1 and defines class KV; pairs 1 to 4
  // take ids -2 to -5 and name -1 as their metadata. A fault replaces the fields of one pair and
  // leaves the stream's length unchanged.
  auto stream = [](const Fault& fault, std::size_t* flagAt = nullptr) {
    Bytes b;
    b.header(2).u8(16).i32(2).i32(5);
    b.u8(4).i32(-1).str("KV").i32(2).str("k").str("v").u8(0).u8(0).u8(8).u8(1).i32(0).u8(1);
    for (int i = 1; i < 5; ++i) {
      bool spoilt = i == fault.record;
      b.u8(1).i32(spoilt ? fault.id : -1 - i).i32(spoilt ? fault.metadata : -1).i32(i);
      // Taken just before the flag is appended, so the size so far is the offset of the flag byte
      // itself.
      if (spoilt && flagAt) *flagAt = b.s.size();
      b.u8(spoilt ? fault.flag : 1);
    }
    return b.end().s;
  };
  const std::string whole = stream({});
  ASSERT_TRUE(nrbf::Tree::Parse(whole).has_value());

  std::size_t at = 0;
  // Pair 3 keeps its regular id -4 and metadata -1, which leaves the flag value 2 as the only
  // fault.
  std::string boolean = stream({3, -4, -1, 2}, &at);
  std::string error;
  EXPECT_FALSE(nrbf::Tree::Parse(boolean, &error).has_value());
  // Compares the whole message: the offset must point at the faulty byte, not at the start of its
  // record or of the run.
  EXPECT_EQ(error, "boolean other than 0 or 1 at offset " + std::to_string(at));

  struct Case {
    const char* what;
    const char* reason;
    std::string bytes;
  };
  // {3, -2} gives pair 3 the id that pair 1 already has. The cut removes the message end and 7 of
  // the last pair's 14 bytes, so the data stops in the middle of its metadata id.
  const Case cases[] = {
      {"id given twice in the run", "given twice", stream({3, -2})},
      {"id 0 in the run", "object id 0", stream({2, 0})},
      {"unknown metadata in the run", "unknown metadata", stream({2, -3, 77})},
      {"stream cut in the run", "ends early", whole.substr(0, whole.size() - 8)},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(nrbf::Tree::Parse(c.bytes, &error).has_value()) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
