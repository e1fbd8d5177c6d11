// The class library's collection state that its streams carry: capacities, versions,
// bucket counts and enumeration order.
#include <gtest/gtest.h>

#include <vector>

#include "nrbf/Dictionary.h"
#include "nrbf/List.h"

namespace {

// Drives the two collections directly, with no stream involved, and pins their inner state beside
// their contents: capacity, bucket count, version and enumeration order. The expected numbers are
// exact, so a different growth policy or an extra version step fails here even where lookups still
// work. Each test builds its own collections, and no state passes between tests.
TEST(NrbfList, CapacityGrowsFromFourByDoublingAndEveryAddIsAVersion) {
  nrbf::List<int32_t> list;
  EXPECT_EQ(list.Capacity(), 0);
  std::vector<int32_t> capacities;
  for (int32_t i = 0; i < 9; ++i) {
    list.Add(i);
    capacities.push_back(list.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<int32_t>{4, 4, 4, 4, 8, 8, 8, 8, 16}));
  EXPECT_EQ(list.Version(), 9);
  EXPECT_EQ(list.Count(), 9);

  nrbf::List<int32_t> fromItems({1, 2, 3});  // made from a collection: exactly its size
  EXPECT_EQ(fromItems.Capacity(), 3);
  // Doubling starts from the exact size: the fourth item takes the capacity from 3 to 6, not to 4
  // or 8.
  fromItems.Add(4);
  EXPECT_EQ(fromItems.Capacity(), 6);
}

TEST(NrbfDictionary, BucketsFollowThePrimeProgressionAndStayWhenEmptied) {
  nrbf::Dictionary<int32_t, bool> d;
  EXPECT_EQ(d.HashSize(), 0);
  std::vector<int32_t> sizes;
  for (int32_t i = 0; i < 40; ++i) {
    int32_t before = d.HashSize();
    d.Set(i * 37, true);
    if (d.HashSize() != before) sizes.push_back(d.HashSize());
  }
  EXPECT_EQ(sizes, (std::vector<int32_t>{3, 7, 17, 37, 89}));
  EXPECT_EQ(d.Version(), 40);
  d.Set(37, true);  // replacing a value is a change too
  EXPECT_EQ(d.Version(), 41);
  EXPECT_EQ(d.Count(), 40);

  d.Clear();
  EXPECT_EQ(d.Version(), 42);
  EXPECT_EQ(d.HashSize(), 89);
  EXPECT_EQ(d.Count(), 0);
  EXPECT_FALSE(d.ContainsKey(37));
  d.Clear();
  EXPECT_EQ(d.Version(), 42) << "emptying an empty dictionary is no change";

  using IntMap = nrbf::Dictionary<int32_t, int32_t>;
  EXPECT_EQ(IntMap(4).HashSize(), 7);
  EXPECT_EQ(nrbf::GetPrime(7199370) % 2, 1);
  EXPECT_GT(nrbf::GetPrime(7199370), 7199369);
}

TEST(NrbfDictionary, EnumeratesInInsertionOrderAndFindsEveryKey) {
  nrbf::Dictionary<int32_t, int32_t> d;
  std::vector<std::pair<int32_t, int32_t>> expected;
  for (int32_t i = 0; i < 1000; ++i) {
    // 7919 is odd and shares no factor with 4096, so the 1000 keys are all different and each Set
    // adds a pair. The first key is -2048, and none exceeds 2047, which makes 5000 below a sure
    // miss.
    int32_t key = (i * 7919) % 4096 - 2048;  // spread, negative keys included
    d.Set(key, i);
    expected.emplace_back(key, i);
  }
  std::vector<std::pair<int32_t, int32_t>> order(d.begin(), d.end());
  EXPECT_EQ(order, expected);
  for (const auto& [key, value] : expected) {
    ASSERT_NE(d.Find(key), nullptr);
    EXPECT_EQ(*d.Find(key), value);
  }
  EXPECT_EQ(d.Find(5000), nullptr);
}

TEST(NrbfDictionary, RestoreRejectsRepeatedKeysAndMorePairsThanBuckets) {
  using Map = nrbf::Dictionary<int32_t, bool>;
  auto comparer = Map::DefaultComparer();
  EXPECT_FALSE(Map::Restore(2, 3, {{1, true}, {1, true}}, comparer).has_value());
  EXPECT_FALSE(Map::Restore(4, 3, {{1, true}, {2, true}, {3, true}, {4, true}}, comparer).has_value());
  auto ok = Map::Restore(9, 7, {{4, true}, {2, false}}, comparer);
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->Version(), 9);
  EXPECT_EQ(ok->HashSize(), 7);
  // Restored state is carried on from: the version steps from 9 to 10, and a third pair fits in
  // seven buckets without a resize.
  ok->Set(8, true);
  EXPECT_EQ(ok->Version(), 10);
  EXPECT_EQ(ok->HashSize(), 7);
}

}  // namespace
