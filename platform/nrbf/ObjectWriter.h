#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nrbf/Types.h"

namespace nrbf {

// Writes an object graph as the class library's binary serializer does with its default
// settings: the root first, then every object it refers to in the order the references
// were met (breadth first), full library names, member types always written, a class's
// metadata written once and referred to by later objects of the class, value types inline
// with negative ids, and runs of null array slots folded.
//
// Each object writes itself through a write function that makes exactly one record: a
// class (BeginClass, then one value per member) or an array. Object ids follow the class
// library's counter: each id request takes the next number, also when it finds an object
// that already has one, unless it asks for the very object asked for last.
class ObjectWriter {
 public:
  using WriteFn = void (*)(ObjectWriter&, const void*);
  // A reference-type object of the graph: its identity is (object, part), so that one
  // C++ object can stand for several objects of the stream (a list and its item array).
  struct Ref {
    const void* object = nullptr;
    uint8_t part = 0;
    WriteFn write = nullptr;
  };

  // The whole stream for the graph under `root`, from the header to the message end.
  static std::string Serialize(const Ref& root);

  // The class record of the object being written.
  void BeginClass(const ClassLayout& layout) { BeginClass(layout, current_); }
  // An inline value-type object of class `layout` in the next member or array slot, its
  // members the primitives `members` in order.
  template <class... T>
  void ValueRecord(const ClassLayout& layout, T... members) {
    FlushNulls();
    int32_t id = -(nextId_++);
    if (&layout != lastLayout_) {
      ClassRecord(layout, id);
      (Put(members), ...);
      return;
    }
    // A run of one class (the pairs of a dictionary): each record in one go.
    uint8_t* p = Room(ClassWithIdSize + (0 + ... + sizeof(members)));
    p[0] = static_cast<uint8_t>(RecordType::ClassWithId);
    p = Store(Store(p + 1, id), lastMetadataId_);
    ((p = Store(p, members)), ...);
  }

  void Int32(int32_t v) { Put32(static_cast<uint32_t>(v)); }
  void Single(float v);
  void Boolean(bool v) { *Room(1) = v ? 1 : 0; }
  // A member or array slot that refers to another object (met for the first time, it is
  // queued to be written later).
  void Reference(const Ref& ref);
  // A null member.
  void Null();

  // The array being written: one dimension from 0, elements of class type given by
  // `element`; then `length` slots follow (Reference, ArrayNull, BeginValue), then EndArray.
  void BeginArray(const TypeInfo& element, int32_t length);
  void ArrayNull() { ++pendingNulls_; }
  void EndArray() { FlushNulls(); }
  // The array being written as a single-dimension primitive array of `length` slots:
  // `values` first, zeros after them.
  template <class T>
  void PrimitiveArray(PrimitiveType type, std::span<const T> values, int32_t length) {
    BeginPrimitiveArray(type, length);
    for (const T& v : values) Put(v);
    std::size_t rest = (static_cast<std::size_t>(length) - values.size()) * static_cast<std::size_t>(PrimitiveSize(type));
    std::memset(Room(rest), 0, rest);
  }
  void Put(int32_t v) { Int32(v); }
  void Put(float v) { Single(v); }
  void Put(bool v) { Boolean(v); }

 private:
  struct Key {
    const void* object = nullptr;
    uint8_t part = 0;
    bool operator==(const Key&) const = default;
  };
  struct Pending {
    Ref ref;
    int32_t id = 0;
  };
  struct Metadata {
    const ClassLayout* layout = nullptr;
    int32_t id = 0;  // 0: the class's first record had other members
  };

  explicit ObjectWriter(std::size_t capacity);
  void BeginClass(const ClassLayout& layout, int32_t id) {
    if (&layout != lastLayout_) return ClassRecord(layout, id);
    uint8_t* p = Room(ClassWithIdSize);
    p[0] = static_cast<uint8_t>(RecordType::ClassWithId);
    Store(Store(p + 1, id), lastMetadataId_);
  }
  void ClassRecord(const ClassLayout& layout, int32_t id);
  void BeginPrimitiveArray(PrimitiveType type, int32_t length);
  int32_t Schedule(const Ref& ref);
  int32_t LibraryId(std::string_view library);
  void FlushNulls() {
    if (pendingNulls_ != 0) WriteNulls();
  }
  void WriteNulls();
  void PutText(std::string_view text);
  void PutTypeInfo(const TypeInfo& type);

  uint8_t* Room(std::size_t n) {
    if (size_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, size_ + n));
    uint8_t* p = reinterpret_cast<uint8_t*>(out_.data()) + size_;
    size_ += n;
    return p;
  }
  void Put8(uint8_t v) { *Room(1) = v; }
  void Put32(uint32_t v) { Store(Room(4), v); }
  // A value at `p`, little-endian; answers the place after it.
  static uint8_t* Store(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
    return p + 4;
  }
  static uint8_t* Store(uint8_t* p, int32_t v) { return Store(p, static_cast<uint32_t>(v)); }
  static uint8_t* Store(uint8_t* p, float v) { return Store(p, std::bit_cast<uint32_t>(v)); }
  static uint8_t* Store(uint8_t* p, bool v) {
    *p = v ? 1 : 0;
    return p + 1;
  }

  std::string out_;
  std::size_t size_ = 0;
  int32_t nextId_ = 1;
  Key previous_;
  bool hasPrevious_ = false;
  int32_t previousId_ = 0;
  int32_t current_ = 0;  // id of the object being written
  int32_t pendingNulls_ = 0;
  std::vector<Pending> queue_;
  std::size_t head_ = 0;
  // Identity to id, open addressing.
  std::vector<std::pair<Key, int32_t>> ids_;
  std::size_t idCount_ = 0;
  std::vector<std::pair<std::string_view, int32_t>> libraries_;
  std::vector<Metadata> metadata_;
  // The class last written by reference to its metadata (runs of pairs hit it every time).
  const ClassLayout* lastLayout_ = nullptr;
  int32_t lastMetadataId_ = 0;
};

// Describes how a C++ class is written: specialise with
//   static const ClassLayout& Layout();
//   static void Write(ObjectWriter&, const T&);   // BeginClass(Layout()) and the members
template <class T>
struct ClassTraits;

// A reference to `object`, written through ClassTraits<T>::Write.
template <class T>
ObjectWriter::Ref RefTo(const T& object) {
  return {&object, 0, [](ObjectWriter& w, const void* p) { ClassTraits<T>::Write(w, *static_cast<const T*>(p)); }};
}

}  // namespace nrbf
