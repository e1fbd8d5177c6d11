// The save stream record by record, in the form the class library's serializer gives it.
#include <gtest/gtest.h>

#include "game/GameConstants.h"
#include "game/services/SaveSerializer.h"
#include "nrbf/Tree.h"

namespace game {
namespace {

using nrbf::Object;
using nrbf::RecordType;

std::shared_ptr<LevelProgressRecord> Record(int32_t id) {
  auto r = std::make_shared<LevelProgressRecord>();
  r->levelId = id;
  return r;
}

// Serializes one save and parses it into a tree, so the tests can walk the records as written
// rather than the objects that SaveSerializer would rebuild.
class SaveStream : public ::testing::Test {
 protected:
  void SetUp() override {
    data.musicVolume = 0.25f;
    auto a = Record(1);
    a->placedPieces.Set(10, true);
    a->placedPieces.Set(11, true);
    auto b = Record(2);  // a map that never held an entry
    auto c = Record(3);  // a map that held one and was emptied
    c->placedPieces.Set(5, true);
    c->placedPieces.Clear();
    // Five records take the list from capacity 4 to 8, which leaves three empty slots at the end
    // of its array. Records 4 and 5 have unused maps, like b.
    for (const auto& r : {a, b, c, Record(4), Record(5)}) data.levels.Add(r);
    auto parsed = nrbf::Tree::Parse(SaveSerializer::Serialize(data));
    ASSERT_TRUE(parsed.has_value());
    tree.emplace(std::move(*parsed));
  }
  // Follows a reference held in a member or array slot to the object it names.
  const Object& At(const nrbf::Value& v) const {
    const Object* o = tree->Resolve(v);
    EXPECT_NE(o, nullptr);
    return *o;
  }
  std::string_view Name(const Object& o) const { return tree->ClassName(tree->Class(o)); }

  PlayerSaveData data;
  std::optional<nrbf::Tree> tree;
};

TEST_F(SaveStream, RootListAndItemArray) {
  const Object& root = *tree->Root();
  EXPECT_EQ(root.id, 1);
  EXPECT_EQ(root.record, RecordType::ClassWithMembersAndTypes);
  EXPECT_EQ(Name(root), GameConstants::SaveDataClassName);
  EXPECT_EQ(tree->LibraryName(tree->Class(root).libraryId), GameConstants::SaveLibraryName);
  auto members = tree->Members(tree->Class(root));
  ASSERT_EQ(members.size(), 5u);
  const char* names[] = {"musicVolume", "soundVolume", "fullScreen", "showFirstPlayHint", "levels"};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(tree->MemberName(members[i]), names[i]);
  EXPECT_EQ(tree->Values(root)[0].AsSingle(), 0.25f);

  // Member 4 is levels, the last of the five names above.
  const Object& list = At(tree->Values(root)[4]);
  EXPECT_EQ(list.record, RecordType::SystemClassWithMembersAndTypes);
  EXPECT_EQ(Name(list),
            "System.Collections.Generic.List`1[[LevelProgressRecord, "
            "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]");
  auto lv = tree->Values(list);
  EXPECT_EQ(lv[1].AsInt32(), 5);  // _size
  EXPECT_EQ(lv[2].AsInt32(), 5);  // _version: one per Add

  const Object& items = At(lv[0]);
  EXPECT_EQ(items.record, RecordType::BinaryArray);
  EXPECT_EQ(tree->Array(items).length, 8) << "capacity 0, 4, 8";
  EXPECT_EQ(tree->TypeName(tree->Array(items).element), "LevelProgressRecord");
  auto slots = tree->Values(items);
  // Five references and one null run give six values for an array of length 8: 5 + 3.
  ASSERT_EQ(slots.size(), 6u);
  EXPECT_TRUE(slots[5].IsNull());
  EXPECT_EQ(slots[5].nullCount(), 3) << "the empty slots are one null run";
  for (int i = 0; i < 5; ++i) {
    const Object& r = At(slots[static_cast<std::size_t>(i)]);
    // The records take ids 5 to 9. The first carries the class metadata and the other four refer
    // back to it, so it is written once.
    EXPECT_EQ(r.id, 5 + i) << "objects are numbered in the order they are met";
    EXPECT_EQ(r.record, i == 0 ? RecordType::ClassWithMembersAndTypes : RecordType::ClassWithId);
    EXPECT_EQ(tree->Values(r)[0].AsInt32(), i + 1);
  }
}

TEST_F(SaveStream, MapsInTheDictionaryForm) {
  // From the root down: member 4 is the list, and member 0 of the list is its item array, whose
  // slots are the records. The fifth member of a record, at index 4, is its map.
  auto slots = tree->Values(At(tree->Values(At(tree->Values(*tree->Root())[4]))[0]));
  // The explicit return type matters: with plain deduction the lambda would return a copy of the
  // Object instead of a reference.
  auto map = [&](int i) -> const Object& { return At(tree->Values(At(slots[static_cast<std::size_t>(i)]))[4]); };
  const Object& a = map(0);
  const Object& b = map(1);
  const Object& c = map(2);
  EXPECT_EQ(Name(a),
            "System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
            "PublicKeyToken=b77a5c561934e089],[System.Boolean, mscorlib, Version=4.0.0.0, Culture=neutral, "
            "PublicKeyToken=b77a5c561934e089]]");
  EXPECT_GT(a.id, 9) << "maps come after every record";

  // Version, Comparer, HashSize, KeyValuePairs while it has buckets; three members before.
  ASSERT_EQ(tree->Values(a).size(), 4u);
  // Two calls of Set give version 2, and the two entries sit in 3 buckets.
  EXPECT_EQ(tree->Values(a)[0].AsInt32(), 2);
  EXPECT_EQ(tree->Values(a)[2].AsInt32(), 3);
  // A map without buckets leaves out the pair array, so b has three members against the four of a
  // and cannot share its metadata.
  ASSERT_EQ(tree->Values(b).size(), 3u);
  EXPECT_EQ(b.record, RecordType::SystemClassWithMembersAndTypes) << "other members, own metadata";
  EXPECT_EQ(tree->Values(b)[2].AsInt32(), 0);
  ASSERT_EQ(tree->Values(c).size(), 4u);
  // Clearing keeps the 3 buckets, so c still has four members and can refer to the metadata of a.
  EXPECT_EQ(c.record, RecordType::ClassWithId);
  EXPECT_EQ(tree->Values(c)[0].AsInt32(), 2) << "one add and one clear";
  EXPECT_EQ(tree->Values(c)[2].AsInt32(), 3);
  // Only a class's first metadata is referred to: a later three-member map differs from it too.
  EXPECT_EQ(tree->Values(map(3)).size(), 3u);
  EXPECT_EQ(map(3).record, RecordType::SystemClassWithMembersAndTypes);

  // One default comparer, shared by every map.
  const Object& comparer = At(tree->Values(a)[1]);
  // The comparer is written once; the other maps hold references with its id.
  for (const Object* m : {&b, &c}) EXPECT_EQ(tree->Values(*m)[1].id(), comparer.id);
  EXPECT_EQ(tree->Values(comparer).size(), 0u);
  EXPECT_EQ(Name(comparer),
            "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, mscorlib, Version=4.0.0.0, "
            "Culture=neutral, PublicKeyToken=b77a5c561934e089]]");

  // Pairs: value-type records with negative ids, the first with the metadata.
  const Object& pairs = At(tree->Values(a)[3]);
  auto ps = tree->Values(pairs);
  ASSERT_EQ(ps.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const Object& p = At(ps[i]);
    EXPECT_LT(p.id, 0);
    EXPECT_EQ(p.record, i == 0 ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithId);
    // The keys 10 and 11 come out in the order SetUp placed them.
    EXPECT_EQ(tree->Values(p)[0].AsInt32(), 10 + static_cast<int32_t>(i));
    EXPECT_TRUE(tree->Values(p)[1].AsBoolean());
  }
  EXPECT_EQ(tree->Values(At(tree->Values(c)[3])).size(), 0u) << "an emptied map writes an empty pair array";
}

}  // namespace
}  // namespace game
