/*
 * Keeps a growable list together with the capacity and version its stream shows, and maps it to
 * and from that stream. Write emits a record of three members in which the item array is only a
 * reference; WriteItems later writes that array out to the full capacity. Read goes the other way,
 * checking shape and sizes before it takes items, and ends in List::Restore. `capacity_` is a
 * number of its own, not the vector's.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "nrbf/ClrType.h"
#include "nrbf/GraphReader.h"
#include "nrbf/ObjectWriter.h"

namespace nrbf {

// The class library's generic list as far as its stream shows it: the items, the capacity
// (the length of its item array: 0, then 4, doubling) and the version (one per change).
template <class T>
class List {
 public:
  List() = default;
  // Like the list made from a collection: capacity exactly the count, version 0.
  explicit List(std::vector<T> items) : items_(std::move(items)), capacity_(static_cast<int32_t>(items_.size())) {}

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  int32_t Capacity() const { return capacity_; }
  int32_t Version() const { return version_; }

  // The capacity moves only when the list is full: from 0 it becomes 4, and the fifth item makes
  // it 8. Doubling is done in 64 bits, capped, and raised to one more than the count if the cap
  // leaves no room. The test is for equality, so the count must not get above the capacity.
  void Add(T item) {
    if (Count() == capacity_) {
      constexpr int32_t MaxArrayLength = 0x7FEFFFFF;
      int64_t grown = capacity_ == 0 ? 4 : int64_t{capacity_} * 2;
      if (grown > MaxArrayLength) grown = MaxArrayLength;
      if (grown < int64_t{Count()} + 1) grown = int64_t{Count()} + 1;
      capacity_ = static_cast<int32_t>(grown);
    }
    items_.push_back(std::move(item));
    ++version_;
  }

  // The index is not checked: it must lie from 0 to Count() - 1.
  T& operator[](int32_t i) { return items_[static_cast<std::size_t>(i)]; }
  const T& operator[](int32_t i) const { return items_[static_cast<std::size_t>(i)]; }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::span<const T> items() const { return items_; }

  // The list a stream gave: `capacity` at least the count.
  static List Restore(std::vector<T> items, int32_t capacity, int32_t version) {
    List list;
    list.items_ = std::move(items);
    list.capacity_ = capacity;
    list.version_ = version;
    return list;
  }

 private:
  std::vector<T> items_;
  int32_t capacity_ = 0;
  int32_t version_ = 0;
};

template <class T>
struct ClassTraits<List<T>> {
  static constexpr bool primitiveItems = ClrType<T>::primitive != PrimitiveType::None;

  static const TypeInfo& ItemType() {
    static const TypeInfo type = MemberTypeOf<T>();
    return type;
  }
  // One object per T: the writer and the reader recognise a layout by its address, so it must not
  // be rebuilt per call. Write and Read rely on the member order given here.
  static const ClassLayout& Layout() {
    static const ClassLayout layout = [] {
      TypeInfo items = primitiveItems
                           ? TypeInfo::PrimitiveArray(ClrType<T>::primitive)
                           : TypeInfo::Class(std::string(ClrType<T>::Name()) + "[]", std::string(ClrType<T>::Library()));
      return ClassLayout{"System.Collections.Generic.List`1[" + GenericArgument<T>() + "]",
                         {},
                         {{"_items", items},
                          {"_size", TypeInfo::Primitive(PrimitiveType::Int32)},
                          {"_version", TypeInfo::Primitive(PrimitiveType::Int32)}}};
    }();
    return layout;
  }

  static void Write(ObjectWriter& w, const List<T>& list) {
    w.BeginClass(Layout());
    // The item array is known by the list's own address, so part 1 is what sets its key apart.
    w.Reference({&list, 1, &WriteItems});
    w.Int32(list.Count());
    w.Int32(list.Version());
  }

  static void WriteItems(ObjectWriter& w, const void* p) {
    const auto& list = *static_cast<const List<T>*>(p);
    if constexpr (primitiveItems) {
      w.PrimitiveArray<T>(ClrType<T>::primitive, list.items(), list.Capacity());
    } else {
      // The length is the capacity, so the free slots after the items need nulls: 5 items at
      // capacity 8 are followed by 3.
      w.BeginArray(ItemType(), list.Capacity());
      for (const auto& item : list) {
        if (item) {
          w.Reference(RefTo(*item));
        } else {
          w.ArrayNull();
        }
      }
      for (int32_t i = list.Count(); i < list.Capacity(); ++i) w.ArrayNull();
      w.EndArray();
    }
  }

  // The list under `object`; class items are mapped by `readItem(const Object&)`, which
  // answers an empty pointer to reject one. Slots past the count must be empty, as the
  // class library leaves them.
  template <class ReadItem>
  static std::optional<List<T>> Read(GraphReader& r, const Object& object, ReadItem&& readItem) {
    if (!r.IsClass(object, Layout())) return std::nullopt;
    auto members = r.Values(object);
    const Object* items = r.Take(members[0]);
    int32_t size = members[1].AsInt32();
    int32_t version = members[2].AsInt32();
    if (items == nullptr || !r.IsSingleArray(*items, ItemType())) return std::nullopt;
    int32_t capacity = r.tree().Array(*items).length;
    // Tested before the reserve, where a negative size would become a huge unsigned count.
    if (size < 0 || size > capacity) return std::nullopt;
    std::vector<T> out;
    out.reserve(static_cast<std::size_t>(size));
    int32_t slot = 0;
    for (const Value& v : r.Values(*items)) {
      if constexpr (primitiveItems) {
        // Values past the count are dropped, but only when their bits are zero; anything else
        // rejects the list.
        if (slot < size) {
          out.push_back(ClrType<T>::From(v));
        } else if (r.tree().Bits(v) != 0) {
          return std::nullopt;
        }
        ++slot;
      } else {
        // One null value may stand for a run of slots, and a run that starts below `size` rejects
        // the list. With size 5 and capacity 8, a run of 3 takes `slot` from 5 to 8.
        if (v.IsNull()) {
          if (slot < size) return std::nullopt;
          slot += v.nullCount();
          continue;
        }
        if (slot >= size) return std::nullopt;
        // Take refuses an object taken before, so an item that appears twice rejects the list.
        const Object* item = r.Take(v);
        if (item == nullptr) return std::nullopt;
        T mapped = readItem(*item);
        if (!mapped) return std::nullopt;
        out.push_back(std::move(mapped));
        ++slot;
      }
    }
    return List<T>::Restore(std::move(out), capacity, version);
  }
};

}  // namespace nrbf
