#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "json/Culture.h"
#include "json/JsonException.h"

namespace json {

enum class JsonType { None, Object, Array, String, Int, Long, Double, Boolean };

// One node of a JSON tree, held by value; a copy is a deep copy. Objects keep
// their members in insertion order and match keys exactly. An untyped node (a new
// empty node, or a JSON null inside a tree) answers every read with an error.
// Every failure throws JsonException.
class JsonData {
 public:
  // New nodes: untyped, a string node, an integer node.
  JsonData() = default;
  JsonData(std::string text);
  JsonData(std::string_view text);
  JsonData(const char* text);
  JsonData(std::int32_t number);
  JsonData(std::int64_t number);
  JsonData(bool) = delete;            // would silently become the integer 1
  JsonData(std::nullptr_t) = delete;  // would be read as a C string

  // Parse: the root of the text, nothing when the text is only the JSON null.
  // Numbers with a point, `e` or `E` become doubles, others 32-bit integers, or
  // 64-bit when they do not fit (doubles beyond that). Throws for text that is not
  // JSON, for a double outside the double range and for nesting deeper than 512.
  static std::optional<JsonData> Parse(std::string_view text);

  JsonType Type() const { return static_cast<JsonType>(value_.index()); }

  // Member by key of an object node (an untyped node for a JSON null). Throws
  // for any other node and for an absent key.
  const JsonData& operator[](std::string_view key) const;
  JsonData& operator[](std::string_view key);
  // Has member: whether the object node has the key; throws for any other node.
  bool Has(std::string_view key) const;
  // Count: elements of an array, members of an object; throws for any other node.
  std::size_t Count() const;
  // Element by position of an array node; throws for any other node or out of range.
  const JsonData& operator[](std::size_t index) const;
  JsonData& operator[](std::size_t index);

  // Node text: a string's text; a number in decimal in the current culture, the
  // shortest form that reads back as the same value; `true` or `false`; an object
  // or an array as its JSON text. Throws for an untyped node.
  std::string ToString() const;

  // Make array: an array stays as it is, any other node becomes an empty array.
  JsonData& SetArray();
  // Append: adds at the end of an array (an untyped node becomes one first).
  JsonData& Add(JsonData element);
  // Set member: the node becomes an object if untyped; a new key goes at the end,
  // an existing key keeps its place and takes the new value. Throws for any
  // other node.
  JsonData& Set(std::string_view key, JsonData value);

  // Tree to text: compact JSON (no white space), members in insertion order,
  // in the invariant culture.
  std::string ToJson() const;
  void AppendJson(std::string& out) const;

 private:
  friend class TreeBuilder;
  struct Member;
  using Object = std::vector<Member>;
  using Array = std::vector<JsonData>;

  const Object& AsObject(std::string_view key) const;
  const Array& AsArray() const;
  const JsonData* Find(std::string_view key) const;
  // The member with the key in an object, or nullptr; members carry a hash of
  // their key so that most mismatches cost one integer compare.
  static std::uint32_t KeyHash(std::string_view key);
  static const Member* FindMember(const Object& object, std::string_view key, std::uint32_t hash);

  // Alternatives in the order of JsonType.
  std::variant<std::monostate, Object, Array, std::string, std::int32_t, std::int64_t, double, bool> value_;
};

struct JsonData::Member {
  std::string key;
  JsonData value;
  std::uint32_t hash = 0;  // KeyHash(key)
};

// Defined once Member is complete: they need the whole node type.
inline JsonData::JsonData(std::string text) : value_(std::move(text)) {}
inline JsonData::JsonData(std::string_view text) : value_(std::string(text)) {}
inline JsonData::JsonData(const char* text) : value_(std::string(text)) {}
inline JsonData::JsonData(std::int32_t number) : value_(number) {}
inline JsonData::JsonData(std::int64_t number) : value_(number) {}

// Writer pieces, shared by the tree writer and the record writer. Strings get a
// backslash before quotes and backslashes, the short escapes for backspace, form
// feed, new line, carriage return and tab, and \uXXXX (upper-case hex, UTF-16
// units) for everything else outside codes 32 to 126; bytes that are not UTF-8
// are written as U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

// Record to text: a record lists its public fields in declaration order,
//   static constexpr auto JsonFields() {
//     return std::tuple{json::Field{"x", &Cell::x}, json::Field{"y", &Cell::y}};
//   }
// and becomes a JSON object with one member per field, named as listed: 32-bit
// integers in decimal, floats in their shortest single-precision form, strings,
// lists of 32-bit integers as arrays. Throws for a float that is not finite.
template <class Record, class T>
struct Field {
  constexpr Field(std::string_view fieldName, T Record::*fieldMember) : name(fieldName), member(fieldMember) {}
  std::string_view name;
  T Record::*member;
};
template <class Record, class T>
Field(std::string_view, T Record::*) -> Field<Record, T>;

namespace detail {
void AppendFieldValue(std::string& out, std::int32_t value);
void AppendFieldValue(std::string& out, float value);
void AppendFieldValue(std::string& out, const std::string& value);
void AppendFieldValue(std::string& out, const std::vector<std::int32_t>& value);
void AppendFieldValue(std::string& out, bool value) = delete;
void AppendFieldValue(std::string& out, double value) = delete;
}  // namespace detail

template <class Record>
std::string RecordToJson(const Record& record) {
  std::string out = "{";
  std::apply(
      [&](const auto&... fields) {
        bool first = true;
        (([&] {
           if (!first) out += ',';
           first = false;
           AppendJsonString(out, fields.name);
           out += ':';
           detail::AppendFieldValue(out, record.*(fields.member));
         }()),
         ...);
      },
      Record::JsonFields());
  out += '}';
  return out;
}

}  // namespace json
