// Streams written by the class library's own serializer: our reader must decode them and
// our writer, given the same shapes, must write them byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "nrbf/Dictionary.h"
#include "nrbf/GraphReader.h"
#include "nrbf/List.h"
#include "nrbf/ObjectWriter.h"
#include "nrbf/Tree.h"

namespace {

// Checks both directions against stream files kept under tests/nrbf/fixtures. For reading, Fixture
// loads the bytes, Parse makes a tree of them, and a GraphReader hands its root to ClassTraits,
// which rebuilds a list or dictionary. For writing, equal collections are built in memory,
// serialized by Write and compared with the same files. Point takes part through its own
// ClassTraits, whose layout serves the writer as well as the class check on reading.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(PUZZLE_SOURCE_DIR) + "/tests/nrbf/fixtures/" + name, std::ios::binary);
  // A missing file is reported by name but does not stop the function, since a fatal assertion
  // cannot be used where a value is returned. The caller then gets an empty string.
  EXPECT_TRUE(in.good()) << name;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The order X, Y matters: the tests fill it by position, as in Point{1, 2}.
struct Point {
  int32_t X = 0, Y = 0;
};

}  // namespace

template <>
struct nrbf::ClassTraits<Point> {
  // Built on the first call and shared afterwards. The names and the member order go into the
  // stream, so a changed character here breaks the byte comparison with list_point_2.bin and the
  // IsClass check in PointListMapsItsObjects.
  static const ClassLayout& Layout() {
    static const ClassLayout layout{
        "System.Runtime.Serialization.Formatters.Tests.Point",
        "System.Runtime.Serialization.Formatters.Tests, Version=4.0.3.0, Culture=neutral, PublicKeyToken=9d77cc7ad39b68eb",
        {{"X", TypeInfo::Primitive(PrimitiveType::Int32)}, {"Y", TypeInfo::Primitive(PrimitiveType::Int32)}}};
    return layout;
  }
  // BeginClass comes first, then one value for each member in the order of Layout. Both members
  // are Int32, so swapped calls would still compile and give a well-formed stream with the
  // coordinates exchanged.
  static void Write(ObjectWriter& w, const Point& p) {
    w.BeginClass(Layout());
    w.Int32(p.X);
    w.Int32(p.Y);
  }
};

namespace {

using IntList = nrbf::List<int32_t>;
using PointList = nrbf::List<std::shared_ptr<Point>>;
using IntMap = nrbf::Dictionary<int32_t, int32_t>;

template <class T>
std::string Write(const T& graph) {
  return nrbf::ObjectWriter::Serialize(nrbf::RefTo(graph));
}

// Hands back a usable tree even when the file fails to decode, because dereferencing the empty
// optional would be undefined. The failure is recorded with its reason first; then the tree of a
// freshly written empty list takes its place, so the caller runs on and may report further
// mismatches. That fallback needs the writer and the parser to agree at least on an empty list.
nrbf::Tree Parse(const std::string& name) {
  std::string error;
  auto tree = nrbf::Tree::Parse(Fixture(name), &error);
  EXPECT_TRUE(tree.has_value()) << name << ": " << error;
  return tree ? std::move(*tree) : *nrbf::Tree::Parse(Write(IntList{}));
}

// Counts from 0 to n - 1, so Range(123) ends with 122; n = 0 gives an empty vector.
std::vector<int32_t> Range(int32_t n) {
  std::vector<int32_t> v;
  for (int32_t i = 0; i < n; ++i) v.push_back(i);
  return v;
}

TEST(NrbfFixtures, EveryFixtureDecodesIntoATree) {
  for (const char* name :
       {"dotnet-runtime/list_int_empty.bin", "dotnet-runtime/list_int_5_7_9.bin", "dotnet-runtime/list_int_range123.bin",
        "dotnet-runtime/list_point_empty.bin", "dotnet-runtime/list_point_2.bin", "dotnet-runtime/dict_int_int_empty.bin",
        "dotnet-runtime/dict_int_int_cap4.bin", "dotnet-runtime/dict_string_string_a1_b2.bin",
        "sharplearning/dict_string_int_5.bin"}) {
    std::string error;
    auto tree = nrbf::Tree::Parse(Fixture(name), &error);
    // Fatal because the next lines dereference the tree. It ends the whole test, so names later in
    // the list are not tried after a failure.
    ASSERT_TRUE(tree.has_value()) << name << ": " << error;
    ASSERT_NE(tree->Root(), nullptr) << name;
    EXPECT_EQ(tree->Root()->kind, nrbf::Object::Kind::Class) << name;
  }
}

TEST(NrbfFixtures, IntListsMapWithCountCapacityAndVersion) {
  struct Case {
    const char* name;
    std::vector<int32_t> items;
  };
  for (const Case& c : {Case{"dotnet-runtime/list_int_empty.bin", {}}, Case{"dotnet-runtime/list_int_5_7_9.bin", {5, 7, 9}},
                        Case{"dotnet-runtime/list_int_range123.bin", Range(123)}}) {
    nrbf::Tree tree = Parse(c.name);
    nrbf::GraphReader r(tree);
    // The callback turns an object into an item. Int32 items are stored as plain values, so it has
    // no part here: its constant 0 could not produce 5, 7, 9.
    auto list = nrbf::ClassTraits<IntList>::Read(r, *r.TakeRoot(), [](const nrbf::Object&) { return 0; });
    ASSERT_TRUE(list.has_value()) << c.name;
    EXPECT_EQ(std::vector<int32_t>(list->begin(), list->end()), c.items) << c.name;
    // These files hold item arrays with no spare slots, so the capacity read back equals the
    // count: 3 for 5, 7, 9 and 0 for the empty list.
    EXPECT_EQ(list->Capacity(), static_cast<int32_t>(c.items.size())) << c.name;
    EXPECT_EQ(list->Version(), 0) << c.name;
  }
}

TEST(NrbfFixtures, PointListMapsItsObjects) {
  nrbf::Tree tree = Parse("dotnet-runtime/list_point_2.bin");
  nrbf::GraphReader r(tree);
  // Checks the class before touching the values: only an object that matches the layout is known
  // to have X at index 0 and Y at index 1. Another class yields a null pointer instead of a Point.
  auto readPoint = [&](const nrbf::Object& o) -> std::shared_ptr<Point> {
    if (!r.IsClass(o, nrbf::ClassTraits<Point>::Layout())) return nullptr;
    auto v = r.Values(o);
    return std::make_shared<Point>(Point{v[0].AsInt32(), v[1].AsInt32()});
  };
  auto list = nrbf::ClassTraits<PointList>::Read(r, *r.TakeRoot(), readPoint);
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ((*list)[0]->X, 1);
  EXPECT_EQ((*list)[0]->Y, 2);
  EXPECT_EQ((*list)[1]->X, 4);
  EXPECT_EQ((*list)[1]->Y, 3);
}

TEST(NrbfFixtures, IntDictionariesMapWithAndWithoutBuckets) {
  // Both dictionaries are empty and differ in the bucket count: 0 where no table was ever made, 7
  // where a capacity of 4 was asked for. A reader that derived the buckets from the number of
  // pairs would fail the second case.
  for (auto [name, hashSize] : {std::pair{"dotnet-runtime/dict_int_int_empty.bin", 0},
                                std::pair{"dotnet-runtime/dict_int_int_cap4.bin", 7}}) {
    nrbf::Tree tree = Parse(name);
    nrbf::GraphReader r(tree);
    auto d = nrbf::ClassTraits<IntMap>::Read(r, *r.TakeRoot());
    ASSERT_TRUE(d.has_value()) << name;
    EXPECT_EQ(d->Count(), 0) << name;
    EXPECT_EQ(d->HashSize(), hashSize) << name;
    EXPECT_EQ(d->Version(), 0) << name;
  }
}

// The string dictionaries fall outside what we map, but their trees must carry the pairs:
// value-type records with negative ids, their strings and the shared pair metadata.
TEST(NrbfFixtures, StringDictionaryTreesHoldTheirPairs) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> pairs;  // value as text or decimal
  };
  for (const Case& c :
       {Case{"dotnet-runtime/dict_string_string_a1_b2.bin", {{"a", "1"}, {"b", "2"}}},
        Case{"sharplearning/dict_string_int_5.bin", {{"Test1", "0"}, {"Test2", "1"}, {"Test3", "2"}, {"Test4", "3"}, {"Test5", "4"}}}}) {
    nrbf::Tree tree = Parse(c.name);
    const nrbf::Object* root = tree.Root();
    auto members = tree.Values(*root);
    // Fatal, since members[3] is used next, both as the name looked up and as the reference to the
    // pair array.
    ASSERT_EQ(members.size(), 4u) << c.name;
    EXPECT_EQ(tree.MemberName(tree.Members(tree.Class(*root))[3]), "KeyValuePairs");
    const nrbf::Object* pairs = tree.Resolve(members[3]);
    ASSERT_NE(pairs, nullptr);
    auto slots = tree.Values(*pairs);
    ASSERT_EQ(slots.size(), c.pairs.size()) << c.name;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const nrbf::Object* pair = tree.Resolve(slots[i]);
      ASSERT_NE(pair, nullptr);
      EXPECT_LT(pair->id, 0) << "pairs are value types";
      auto kv = tree.Values(*pair);
      const nrbf::Object* key = tree.Resolve(kv[0]);
      ASSERT_NE(key, nullptr);
      EXPECT_EQ(tree.Text(*key), c.pairs[i].first);
      // One loop serves both files. A string value is a reference and is compared by its text; an
      // Int32 stands in the pair itself and is turned into decimal first, so 4 matches "4".
      if (kv[1].IsReference()) {
        EXPECT_EQ(tree.Text(*tree.Resolve(kv[1])), c.pairs[i].second);
      } else {
        EXPECT_EQ(std::to_string(kv[1].AsInt32()), c.pairs[i].second);
      }
      EXPECT_EQ(pair->info, tree.Resolve(slots[0])->info) << "later pairs reuse the first one's metadata";
    }
  }
}

TEST(NrbfFixtures, WriterReproducesTheListsByteForByte) {
  EXPECT_EQ(Write(IntList{}), Fixture("dotnet-runtime/list_int_empty.bin"));
  EXPECT_EQ(Write(IntList({5, 7, 9})), Fixture("dotnet-runtime/list_int_5_7_9.bin"));
  EXPECT_EQ(Write(IntList(Range(123))), Fixture("dotnet-runtime/list_int_range123.bin"));
  EXPECT_EQ(Write(PointList{}), Fixture("dotnet-runtime/list_point_empty.bin"));
  // Two separate objects, so the stream holds two Point records. In the first X is the smaller
  // number and in the second Y is.
  PointList points({std::make_shared<Point>(Point{1, 2}), std::make_shared<Point>(Point{4, 3})});
  EXPECT_EQ(Write(points), Fixture("dotnet-runtime/list_point_2.bin"));
}

TEST(NrbfFixtures, WriterReproducesTheIntDictionariesByteForByte) {
  EXPECT_EQ(Write(IntMap{}), Fixture("dotnet-runtime/dict_int_int_empty.bin"));
  // Still empty, yet it must not give the same bytes as IntMap{}: its seven buckets are part of
  // the stream.
  EXPECT_EQ(Write(IntMap(4)), Fixture("dotnet-runtime/dict_int_int_cap4.bin"));
}

}  // namespace
