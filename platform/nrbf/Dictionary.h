#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "nrbf/ClrType.h"
#include "nrbf/GraphReader.h"
#include "nrbf/ObjectWriter.h"

namespace nrbf {

// The class library's bucket counts: the first prime of its table not below `min`.
int32_t GetPrime(int32_t min);
// The bucket count after growing from `oldSize` entries.
int32_t ExpandPrime(int32_t oldSize);

// Identity of an equality comparer object. Dictionaries made here share the default one;
// those read from one stream share the one the stream gave them.
struct EqualityComparer {};

// The class library's generic dictionary as far as its stream shows it: entries in the
// order it enumerates them (insertion order, as nothing is ever removed), the version (one
// per change), the bucket count (none until the first entry; then 3, 7, 17, 37, ...; kept
// when emptied) and the comparer's identity. Integral keys.
template <class K, class V>
class Dictionary {
  static_assert(std::is_integral_v<K>);

 public:
  using Entry = std::pair<K, V>;

  Dictionary() : comparer_(DefaultComparer()) {}
  // Like the dictionary made with a capacity: buckets from the start.
  explicit Dictionary(int32_t capacity) : Dictionary() {
    if (capacity > 0) hashSize_ = GetPrime(capacity);
  }

  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  int32_t Version() const { return version_; }
  int32_t HashSize() const { return hashSize_; }
  const std::shared_ptr<const EqualityComparer>& comparer() const { return comparer_; }

  const V* Find(K key) const {
    int32_t i = Lookup(key);
    return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
  }
  bool ContainsKey(K key) const { return Lookup(key) >= 0; }

  // this[key] = value: adds the key or replaces its value; either is a change.
  void Set(K key, V value) {
    int32_t i = Lookup(key);
    if (i >= 0) {
      entries_[static_cast<std::size_t>(i)].second = std::move(value);
    } else {
      if (hashSize_ == 0) hashSize_ = GetPrime(0);
      if (Count() == hashSize_) hashSize_ = ExpandPrime(Count());
      entries_.emplace_back(key, std::move(value));
      Index(Count() - 1);
    }
    ++version_;
  }

  // Empties the dictionary; its buckets stay. Emptying an empty one changes nothing.
  void Clear() {
    if (entries_.empty()) return;
    entries_.clear();
    slots_.clear();
    ++version_;
  }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  // The dictionary a stream gave; none when a key repeats or the entries exceed the buckets.
  static std::optional<Dictionary> Restore(int32_t version, int32_t hashSize, std::vector<Entry> entries,
                                           std::shared_ptr<const EqualityComparer> comparer) {
    if (hashSize < 0 || entries.size() > static_cast<std::size_t>(hashSize)) return std::nullopt;
    Dictionary d;
    d.version_ = version;
    d.hashSize_ = hashSize;
    d.comparer_ = std::move(comparer);
    d.entries_ = std::move(entries);
    d.slots_.assign(SlotCount(d.entries_.size()), -1);
    for (int32_t i = 0; i < d.Count(); ++i) {
      if (!d.Place(i)) return std::nullopt;
    }
    return d;
  }

  static const std::shared_ptr<const EqualityComparer>& DefaultComparer() {
    static const auto comparer = std::make_shared<const EqualityComparer>();
    return comparer;
  }

 private:
  // Entries are found through an open-addressing table of entry indices; it is ours alone
  // (the stream keeps only the bucket count).
  static std::size_t Hash(K key) {
    return static_cast<std::size_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 32);
  }
  int32_t Lookup(K key) const {
    if (slots_.empty()) return -1;
    std::size_t mask = slots_.size() - 1;
    for (std::size_t s = Hash(key) & mask;; s = (s + 1) & mask) {
      int32_t i = slots_[s];
      if (i < 0) return -1;
      if (entries_[static_cast<std::size_t>(i)].first == key) return i;
    }
  }
  static std::size_t SlotCount(std::size_t n) {
    std::size_t size = 8;
    while (size < n * 2 + 2) size *= 2;
    return size;
  }
  void Index(int32_t i) {
    if (static_cast<std::size_t>(Count()) * 2 + 2 > slots_.size()) {
      slots_.assign(SlotCount(static_cast<std::size_t>(Count())), -1);
      for (int32_t j = 0; j < Count(); ++j) Place(j);
    } else {
      Place(i);
    }
  }
  // Indexes entry i; false when an earlier entry has its key.
  bool Place(int32_t i) {
    std::size_t mask = slots_.size() - 1;
    K key = entries_[static_cast<std::size_t>(i)].first;
    std::size_t s = Hash(key) & mask;
    for (int32_t j; (j = slots_[s]) >= 0; s = (s + 1) & mask) {
      if (entries_[static_cast<std::size_t>(j)].first == key) return false;
    }
    slots_[s] = i;
    return true;
  }

  std::vector<Entry> entries_;
  std::vector<int32_t> slots_;
  int32_t version_ = 0;
  int32_t hashSize_ = 0;
  std::shared_ptr<const EqualityComparer> comparer_;
};

template <class K, class V>
struct ClassTraits<Dictionary<K, V>> {
  // Appended piece by piece: GCC 12 at -O3 warns falsely on the chained `+` form.
  static std::string Arguments() {
    std::string s = "[";
    s += GenericArgument<K>();
    s += ",";
    s += GenericArgument<V>();
    s += "]";
    return s;
  }
  static const ClassLayout& ComparerLayout() {
    static const ClassLayout layout{"System.Collections.Generic.GenericEqualityComparer`1[" + GenericArgument<K>() + "]", {}, {}};
    return layout;
  }
  static const ClassLayout& PairLayout() {
    static const ClassLayout layout{"System.Collections.Generic.KeyValuePair`2" + Arguments(),
                                    {},
                                    {{"key", MemberTypeOf<K>()}, {"value", MemberTypeOf<V>()}}};
    return layout;
  }
  static const TypeInfo& PairType() {
    static const TypeInfo type = TypeInfo::SystemClass(PairLayout().name);
    return type;
  }
  // Written with three members while it never had buckets, with four (its pairs) after.
  static const ClassLayout& Layout(bool withPairs = false) {
    static const ClassLayout three = Make(false);
    static const ClassLayout four = Make(true);
    return withPairs ? four : three;
  }

  static void Write(ObjectWriter& w, const Dictionary<K, V>& d) {
    bool buckets = d.HashSize() > 0;
    w.BeginClass(Layout(buckets));
    w.Int32(d.Version());
    w.Reference({d.comparer().get(), 0, &WriteComparer});
    w.Int32(d.HashSize());
    if (buckets) w.Reference({&d, 1, &WritePairs});
  }

  // The dictionary under `object`, or none when it is not of this form.
  static std::optional<Dictionary<K, V>> Read(GraphReader& r, const Object& object) {
    bool four = r.IsClass(object, Layout(true));
    if (!four && !r.IsClass(object, Layout(false))) return std::nullopt;
    auto members = r.Values(object);
    int32_t version = members[0].AsInt32();
    const Object* comparer = r.tree().Resolve(members[1]);
    int32_t hashSize = members[2].AsInt32();
    if (comparer == nullptr || !r.IsClass(*comparer, ComparerLayout())) return std::nullopt;
    std::vector<typename Dictionary<K, V>::Entry> entries;
    if (!four) {
      if (hashSize != 0) return std::nullopt;
    } else {
      const Object* pairs = r.Take(members[3]);
      if (hashSize <= 0 || pairs == nullptr || !r.IsSingleArray(*pairs, PairType())) return std::nullopt;
      if (!ReadPairs(r, *pairs, entries)) return std::nullopt;
    }
    return Dictionary<K, V>::Restore(version, hashSize, std::move(entries), r.Shared<EqualityComparer>(*comparer));
  }

 private:
  // Every slot of the pair array, taken.
  static bool ReadPairs(GraphReader& r, const Object& pairs, std::vector<typename Dictionary<K, V>::Entry>& entries) {
    auto values = r.Values(pairs);
    entries.reserve(values.size());
    const ClassLayout& pairLayout = PairLayout();
    for (const Value& v : values) {
      const Object* pair = r.Take(v);
      if (pair == nullptr || !r.IsClass(*pair, pairLayout)) return false;
      auto kv = r.Values(*pair);
      entries.emplace_back(static_cast<K>(ClrType<K>::From(kv[0])), ClrType<V>::From(kv[1]));
    }
    return true;
  }
  static ClassLayout Make(bool withPairs) {
    ClassLayout layout{"System.Collections.Generic.Dictionary`2" + Arguments(),
                       {},
                       {{"Version", TypeInfo::Primitive(PrimitiveType::Int32)},
                        {"Comparer", TypeInfo::SystemClass(ComparerLayout().name)},
                        {"HashSize", TypeInfo::Primitive(PrimitiveType::Int32)}}};
    if (withPairs) layout.members.push_back({"KeyValuePairs", TypeInfo::SystemClass(PairLayout().name + "[]")});
    return layout;
  }
  static void WriteComparer(ObjectWriter& w, const void*) { w.BeginClass(ComparerLayout()); }
  static void WritePairs(ObjectWriter& w, const void* p) {
    const auto& d = *static_cast<const Dictionary<K, V>*>(p);
    const ClassLayout& pair = PairLayout();
    w.BeginArray(PairType(), d.Count());
    for (const auto& [key, value] : d) w.ValueRecord(pair, key, value);
    w.EndArray();
  }
};

}  // namespace nrbf
