#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "nrbf/Types.h"

namespace nrbf {

// One member value or array slot of the tree.
struct Value {
  enum class Kind : uint8_t { Null, Primitive, Reference };
  // Null: how many consecutive array slots it stands for (1 for a member). Reference: the
  // id of the object it refers to (inline records are referred to as well). Primitive: the
  // value's bits (IEEE bits for Single, the code point for Char); for 8-byte types and
  // Decimal the offset in the stream that Tree::Bits and Tree::DecimalText read.
  uint32_t payload = 1;
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::None;

  static Value Reference(int32_t id) { return {static_cast<uint32_t>(id), Kind::Reference, PrimitiveType::None}; }
  static Value Nulls(int32_t n) { return {static_cast<uint32_t>(n), Kind::Null, PrimitiveType::None}; }

  bool IsNull() const { return kind == Kind::Null; }
  bool IsReference() const { return kind == Kind::Reference; }
  bool Is(PrimitiveType type) const { return kind == Kind::Primitive && primitive == type; }
  int32_t id() const { return static_cast<int32_t>(payload); }
  int32_t nullCount() const { return static_cast<int32_t>(payload); }
  int32_t AsInt32() const { return static_cast<int32_t>(payload); }
  bool AsBoolean() const { return payload != 0; }
  float AsSingle() const;
};

// A type as the stream gave it; names are text spans of the stream.
struct TypeRef {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;
  uint32_t nameOffset = 0, nameLength = 0;  // SystemClass and Class
  int32_t libraryId = 0;                     // Class
};

// An object of the stream: a class instance, an array or a string.
struct Object {
  enum class Kind : uint8_t { Class, Array, String };
  Kind kind = Kind::Class;
  RecordType record = RecordType::ClassWithId;  // the record that defined it
  int32_t id = 0;
  uint32_t info = 0;   // Class: index of its class metadata; Array: of its array info; String: text length
  // Class, Array: index of its first value; String: text offset.
  uint32_t first = 0;
};

// The members of a class object or the slots of an array.
using ValueSpan = std::span<const Value>;

// The stream decoded record by record into objects, before any meaning is given to them.
// Parse rejects anything that is not one well-formed stream: unknown or misplaced records,
// lengths beyond the data, duplicate ids, references to nothing. Bytes after the message end
// are not part of the stream and are ignored.
class Tree {
 public:
  struct ClassInfo {
    uint32_t nameOffset = 0, nameLength = 0;
    int32_t libraryId = 0;  // 0 for the class library's own classes
    uint32_t firstMember = 0, memberCount = 0;
    // Bytes of the member values when every member is a fixed-size primitive, else 0.
    uint32_t fixedSize = 0;
  };
  struct MemberRef {
    uint32_t nameOffset = 0, nameLength = 0;
    TypeRef type;
  };
  struct ArrayInfo {
    BinaryArrayType arrayType = BinaryArrayType::Single;
    TypeRef element;
    int32_t length = 0;  // all slots (the product of the lengths)
    uint32_t valueCount = 0;  // values that stand for them (a run of nulls is one)
    int32_t rank = 1;
    // Several dimensions or lower bounds: where Tree::Lengths and Tree::LowerBounds find them.
    uint32_t firstDimension = 0;
    bool hasLowerBounds = false;
  };

  // Decodes `bytes`; on failure answers none and says why in `error` when given.
  static std::optional<Tree> Parse(std::string bytes, std::string* error = nullptr);

  Tree() = default;
  Tree(const Tree&) = default;
  Tree(Tree&&) = default;
  Tree& operator=(const Tree&) = default;
  Tree& operator=(Tree&&) = default;

  int32_t rootId() const { return rootId_; }
  const Object* Find(int32_t id) const {
    const uint32_t magnitude = id < 0 ? 0u - static_cast<uint32_t>(id) : static_cast<uint32_t>(id);
    const std::vector<uint32_t>& table = id < 0 ? negative_ : positive_;
    if (magnitude < table.size()) return table[magnitude] == 0 ? nullptr : &objects_[table[magnitude] - 1];
    auto it = sparse_.find(id);
    return it == sparse_.end() ? nullptr : &objects_[it->second];
  }
  const Object* Root() const { return Find(rootId_); }
  // The object a reference value points at; null for any other value.
  const Object* Resolve(const Value& value) const {
    return value.IsReference() ? Find(value.id()) : nullptr;
  }
  std::span<const Object> objects() const { return objects_; }
  // Index of an object of this tree in objects().
  std::size_t IndexOf(const Object& object) const { return static_cast<std::size_t>(&object - objects_.data()); }

  // Members of a class object or elements of an array (null runs stand for several slots).
  ValueSpan Values(const Object& object) const {
    if (object.kind == Object::Kind::Class) return {values_.data() + object.first, classes_[object.info].memberCount};
    if (object.kind == Object::Kind::Array) return {values_.data() + object.first, arrays_[object.info].valueCount};
    return {};
  }
  std::string_view Text(const Object& string) const {
    return string.kind == Object::Kind::String ? Span(string.first, string.info) : std::string_view{};
  }
  // All bits of a primitive value, zero-extended.
  uint64_t Bits(const Value& value) const {
    if (PrimitiveSize(value.primitive) != 8) return value.payload;
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | Data()[value.payload + static_cast<uint32_t>(i)];
    return bits;
  }
  std::string_view DecimalText(const Value& value) const;

  const ClassInfo& Class(const Object& object) const { return classes_[object.info]; }
  std::size_t ClassCount() const { return classes_.size(); }
  std::string_view ClassName(const ClassInfo& info) const { return Span(info.nameOffset, info.nameLength); }
  std::span<const MemberRef> Members(const ClassInfo& info) const {
    return {members_.data() + info.firstMember, info.memberCount};
  }
  std::string_view MemberName(const MemberRef& member) const { return Span(member.nameOffset, member.nameLength); }
  const ArrayInfo& Array(const Object& object) const { return arrays_[object.info]; }
  // The length of each dimension, and the lower bounds (empty when the array has none).
  std::span<const int32_t> Lengths(const ArrayInfo& info) const {
    if (info.rank == 1 && !info.hasLowerBounds) return {&info.length, 1};
    return {dimensions_.data() + info.firstDimension, static_cast<std::size_t>(info.rank)};
  }
  std::span<const int32_t> LowerBounds(const ArrayInfo& info) const {
    if (!info.hasLowerBounds) return {};
    return {dimensions_.data() + info.firstDimension + info.rank, static_cast<std::size_t>(info.rank)};
  }
  std::string_view TypeName(const TypeRef& type) const { return Span(type.nameOffset, type.nameLength); }
  // Full name of a library record, or empty when none has the id.
  std::string_view LibraryName(int32_t libraryId) const;

  // Whether the class metadata is exactly `layout` (names, library, member names and types).
  bool ClassMatches(const ClassInfo& info, const ClassLayout& layout) const;
  // Whether a type of the stream is `type`.
  bool TypeMatches(const TypeRef& ref, const TypeInfo& type) const;

 private:
  friend class Parser;
  const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(bytes_.data()); }
  std::string_view Span(uint32_t offset, uint32_t length) const {
    return std::string_view(bytes_).substr(offset, length);
  }

  std::string bytes_;
  int32_t rootId_ = 0;
  std::vector<Object> objects_;
  std::vector<Value> values_;
  std::vector<ClassInfo> classes_;
  std::vector<MemberRef> members_;
  std::vector<ArrayInfo> arrays_;
  std::vector<int32_t> dimensions_;
  struct Library {
    int32_t id;
    uint32_t nameOffset, nameLength;
  };
  std::vector<Library> libraries_;
  // Object ids to indices + 1 (0 when free): tables by the id's magnitude for the ids a
  // stream of this size can hold (writers count them up from 1, or down from -1 for inline
  // records), grown as ids come; a map for any others.
  uint32_t denseLimit_ = 0;
  std::vector<uint32_t> positive_, negative_;
  std::unordered_map<int32_t, uint32_t> sparse_;
};

}  // namespace nrbf
