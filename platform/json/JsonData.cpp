/*
 * Parses JSON text into a tree of nodes held by value, and writes trees and single record fields
 * back as compact text. Parsing feeds nlohmann's SAX events to a builder that assembles the tree
 * on its own stacks; an event that answers false ends the parse, and the stored message leaves as
 * a JsonException. Member lookups first check that the node is an object, then scan its members by
 * a hash stored beside each key, so the builder and the setter must compute that hash with the
 * same function. Writing recurses over the tree and appends to one shared output string.
 */
#include "json/JsonData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>
#include <nlohmann/json.hpp>

namespace json {

namespace {

// Bounds the open containers while parsing: 512 nested ones are accepted, the 513th stops the
// parse. It also bounds the recursion needed to write or destroy a parsed tree; trees built by Add
// and Set are not checked against it.
constexpr std::size_t kMaxDepth = 512;

// The wording completes error sentences such as "asked of an array"; the three number types read
// alike there.
const char* TypeName(JsonType type) {
  switch (type) {
    case JsonType::None: return "null";
    case JsonType::Object: return "an object";
    case JsonType::Array: return "an array";
    case JsonType::String: return "a string";
    case JsonType::Int:
    case JsonType::Long:
    case JsonType::Double: return "a number";
    case JsonType::Boolean: return "a boolean";
  }
  return "unknown";
}

template <class Integer>
void AppendInteger(std::string& out, Integer value) {
  // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars cannot run
  // out of room and its error code needs no check.
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
  out.append(buffer, end);
}

void AppendUnicodeEscape(std::string& out, unsigned unit) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const char escape[6] = {'\\', 'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF],
                          kHex[unit & 0xF]};
  out.append(escape, sizeof(escape));
}

// Decodes one UTF-8 sequence at text[i]; answers the code point and its length,
// or length 0 for a byte that does not start a well-formed sequence.
std::pair<unsigned, std::size_t> DecodeUtf8(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned lead = byte(i);
  std::size_t length;
  // low and high bound the next continuation byte. Some leads narrow them for the second byte,
  // which rejects overlong forms, surrogates and code points above 0x10FFFF.
  unsigned cp, low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F;
    // After E0, a second byte below A0 would encode a code point that fits in two bytes.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {0, 0};
  }
  // A sequence cut off by the end of the text is refused here, before the loop could read past it.
  if (i + length > text.size()) return {0, 0};
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned next = byte(i + k);
    if (next < low || next > high) return {0, 0};
    // Only the second byte has a narrowed range; later ones take the full 80 to BF.
    low = 0x80, high = 0xBF;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (next & 0x3F);
  }
  return {cp, length};
}

}  // namespace

// Builds the tree straight from nlohmann's SAX events, in one pass. The members
// and elements of the open containers wait on two stacks and move into their
// container, allocated once at its full size, when it closes.
class TreeBuilder {
 public:
  using Sax = nlohmann::ordered_json;

  bool null() { return Put(JsonData()); }
  // Goes through Node because the JsonData constructor for bool is deleted.
  bool boolean(bool value) { return Put(Node(value)); }
  // nlohmann reports negative integers here and the others through number_unsigned, so both narrow
  // to 32 bits when the value fits.
  bool number_integer(Sax::number_integer_t value) {
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
      return Put(JsonData(static_cast<std::int32_t>(value)));
    }
    return Put(JsonData(static_cast<std::int64_t>(value)));
  }
  // 2147483647 stays 32-bit, 2147483648 becomes 64-bit, and 9223372036854775808 becomes a double,
  // which may round.
  bool number_unsigned(Sax::number_unsigned_t value) {
    if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      return Put(JsonData(static_cast<std::int32_t>(value)));
    }
    if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return Put(JsonData(static_cast<std::int64_t>(value)));
    }
    return Put(Node(static_cast<double>(value)));
  }
  bool number_float(Sax::number_float_t value, const Sax::string_t& text) {
    if (!std::isfinite(value)) return Stop("number " + text.substr(0, 40) + " is outside the double range");
    return Put(Node(value));
  }
  bool string(Sax::string_t& value) { return Put(JsonData(std::move(value))); }
  bool binary(Sax::binary_t&) { return Stop("binary values are not JSON"); }

  bool start_object(std::size_t) { return Open(true); }
  bool key(Sax::string_t& key) {
    Frame& frame = frames_.back();
    const std::uint32_t hash = JsonData::KeyHash(key);
    // Entries from frame.first on belong to this object alone: nested objects that have closed
    // took theirs off the stack. For {"a":1,"b":2,"a":3} the third key finds slot 0 again, and the
    // result is a:3, b:2.
    for (std::size_t i = frame.first; i < members_.size(); ++i) {
      if (members_[i].hash == hash && members_[i].key == key) {
        frame.slot = i;  // a repeated key keeps its first place and takes the last value
        return true;
      }
    }
    frame.slot = members_.size();
    members_.push_back({std::move(key), JsonData(), hash});
    return true;
  }
  bool end_object() { return Close(members_); }
  bool start_array(std::size_t) { return Open(false); }
  bool end_array() { return Close(elements_); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    return Stop(error.what());
  }

  JsonData root;
  std::string error;

 private:
  struct Frame {
    bool object;
    std::size_t first;  // where its members or elements start on their stack
    // An index, not a pointer, because members of nested objects can make the stack reallocate
    // before the value arrives.
    std::size_t slot;   // an object's member whose key came last
  };

  template <class T>
  static JsonData Node(T value) {
    JsonData node;
    node.value_ = std::move(value);
    return node;
  }
  // Places a finished value: as the root when no container is open, in the slot of the latest key,
  // or at the end of the open array.
  bool Put(JsonData value) {
    if (frames_.empty()) {
      root = std::move(value);
    } else if (frames_.back().object) {
      members_[frames_.back().slot].value = std::move(value);
    } else {
      elements_.push_back(std::move(value));
    }
    return true;
  }
  bool Open(bool object) {
    if (frames_.size() >= kMaxDepth) return Stop("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
    // Remembers the current height of the matching stack, so that Close knows which entries are
    // its own.
    frames_.push_back({object, object ? members_.size() : elements_.size(), 0});
    return true;
  }
  template <class Stack>
  bool Close(Stack& stack) {
    // For [1,[2,3]] the element stack holds 1,2,3 when the inner array closes with first at 1. The
    // 2 and 3 move out, the 1 stays, and the new array is pushed after it.
    const auto first = stack.begin() + static_cast<std::ptrdiff_t>(frames_.back().first);
    Stack container(std::make_move_iterator(first), std::make_move_iterator(stack.end()));
    stack.erase(first, stack.end());
    // The frame must go before Put, so that the container lands in its parent, or in the root when
    // it was the outermost.
    frames_.pop_back();
    return Put(Node(std::move(container)));
  }
  // The false travels back through the event to nlohmann, which then ends the parse.
  bool Stop(std::string message) {
    error = std::move(message);
    return false;
  }

  std::vector<Frame> frames_;  // the open containers, innermost last
  JsonData::Object members_;
  JsonData::Array elements_;
};

std::optional<JsonData> JsonData::Parse(std::string_view text) {
  TreeBuilder builder;
  bool ok = false;
  try {
    ok = nlohmann::ordered_json::sax_parse(text.data(), text.data() + text.size(), &builder);
  } catch (const nlohmann::json::exception& e) {
    // Exceptions from nlohmann join the same path as a stopped parse, so callers see one exception
    // type.
    builder.error = e.what();
  }
  if (!ok) throw JsonException("invalid JSON: " + builder.error);
  if (builder.root.Type() == JsonType::None) return std::nullopt;
  // root is a member, not a local variable, so without the move the whole tree would be copied.
  return std::move(builder.root);
}

// The key serves only the error message; no lookup happens here.
const JsonData::Object& JsonData::AsObject(std::string_view key) const {
  if (const auto* object = std::get_if<Object>(&value_)) return *object;
  throw JsonException(std::string("JSON member '") + std::string(key) + "' asked of " + TypeName(Type()) +
                      ", not an object");
}

const JsonData::Array& JsonData::AsArray() const {
  if (const auto* array = std::get_if<Array>(&value_)) return *array;
  throw JsonException(std::string("JSON element asked of ") + TypeName(Type()) + ", not an array");
}

// "name" gives 0x656D6E04: length 4, then n, m and e from the low byte up. An empty key has no
// characters to sample and returns early.
std::uint32_t JsonData::KeyHash(std::string_view key) {
  // Length and three characters: cheap, and enough to tell apart the keys of one
  // object in practice (keys that share them still compare in full).
  if (key.empty()) return 0;
  // The step through unsigned char keeps bytes above 0x7F from sign-extending over the other
  // fields.
  const auto at = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(key[i])); };
  return (static_cast<std::uint32_t>(key.size()) & 0xFF) | at(0) << 8 | at(key.size() / 2) << 16 |
         at(key.size() - 1) << 24;
}

// The pointer leads into the object's vector and stays valid only until a member is added.
const JsonData::Member* JsonData::FindMember(const Object& object, std::string_view key, std::uint32_t hash) {
  for (const Member& member : object) {
    if (member.hash == hash && member.key == key) return &member;
  }
  return nullptr;
}

const JsonData* JsonData::Find(std::string_view key) const {
  const Member* member = FindMember(AsObject(key), key, KeyHash(key));
  return member ? &member->value : nullptr;
}

const JsonData& JsonData::operator[](std::string_view key) const {
  if (const JsonData* value = Find(key)) return *value;
  throw JsonException("JSON object has no member '" + std::string(key) + "'");
}

JsonData& JsonData::operator[](std::string_view key) {
  // Casting const away is sound because this overload runs on a non-const node.
  return const_cast<JsonData&>(std::as_const(*this)[key]);
}

bool JsonData::Has(std::string_view key) const { return Find(key) != nullptr; }

std::size_t JsonData::Count() const {
  if (const auto* object = std::get_if<Object>(&value_)) return object->size();
  if (const auto* array = std::get_if<Array>(&value_)) return array->size();
  throw JsonException(std::string("JSON count asked of ") + TypeName(Type()));
}

const JsonData& JsonData::operator[](std::size_t index) const {
  const Array& array = AsArray();
  if (index >= array.size()) {
    throw JsonException("JSON element " + std::to_string(index) + " asked of an array of " +
                        std::to_string(array.size()));
  }
  return array[index];
}

JsonData& JsonData::operator[](std::size_t index) { return const_cast<JsonData&>(std::as_const(*this)[index]); }

// A lone double uses the current culture, but containers go through ToJson, which uses a point:
// with a comma culture 1.5 reads "1,5", yet inside an array it reads [1.5].
std::string JsonData::ToString() const {
  switch (Type()) {
    case JsonType::String: return std::get<std::string>(value_);
    case JsonType::Int: return std::to_string(std::get<std::int32_t>(value_));
    case JsonType::Long: return std::to_string(std::get<std::int64_t>(value_));
    case JsonType::Double: return FormatDouble(std::get<double>(value_));
    case JsonType::Boolean: return std::get<bool>(value_) ? "true" : "false";
    case JsonType::Object:
    case JsonType::Array: return ToJson();
    case JsonType::None: break;
  }
  throw JsonException("JSON node is null and has no text");
}

JsonData& JsonData::SetArray() {
  if (Type() != JsonType::Array) value_ = Array();
  return *this;
}

// Answers the array, not the new element, so chained calls append siblings.
JsonData& JsonData::Add(JsonData element) {
  if (Type() == JsonType::None) value_ = Array();
  auto* array = std::get_if<Array>(&value_);
  if (!array) throw JsonException(std::string("JSON append to ") + TypeName(Type()) + ", not an array");
  array->push_back(std::move(element));
  return *this;
}

JsonData& JsonData::Set(std::string_view key, JsonData value) {
  if (Type() == JsonType::None) value_ = Object();
  auto* object = std::get_if<Object>(&value_);
  // The node is known not to be an object at this point, so this call does not return.
  if (!object) AsObject(key);  // throws
  const std::uint32_t hash = KeyHash(key);
  if (const Member* existing = FindMember(*object, key, hash)) {
    const_cast<Member*>(existing)->value = std::move(value);
  } else {
    object->push_back({std::string(key), std::move(value), hash});
  }
  return *this;
}

std::string JsonData::ToJson() const {
  std::string out;
  AppendJson(out);
  return out;
}

// Appends to the same string at each level, so nested nodes need no temporaries; the recursion is
// as deep as the tree.
void JsonData::AppendJson(std::string& out) const {
  switch (Type()) {
    case JsonType::None: out += "null"; return;
    case JsonType::String: AppendJsonString(out, std::get<std::string>(value_)); return;
    case JsonType::Int: AppendInteger(out, std::get<std::int32_t>(value_)); return;
    case JsonType::Long: AppendInteger(out, std::get<std::int64_t>(value_)); return;
    case JsonType::Double: AppendDouble(out, std::get<double>(value_), "."); return;
    case JsonType::Boolean: out += std::get<bool>(value_) ? "true" : "false"; return;
    case JsonType::Array: {
      out += '[';
      bool first = true;
      for (const JsonData& element : std::get<Array>(value_)) {
        if (!first) out += ',';
        first = false;
        element.AppendJson(out);
      }
      out += ']';
      return;
    }
    case JsonType::Object: {
      out += '{';
      bool first = true;
      for (const Member& member : std::get<Object>(value_)) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, member.key);
        out += ':';
        member.value.AppendJson(out);
      }
      out += '}';
      return;
    }
  }
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    // Printable characters are copied in whole runs; only the byte that ends a run is examined
    // further.
    std::size_t run = i;
    while (run < text.size() && text[run] >= 32 && text[run] <= 126 && text[run] != '"' && text[run] != '\\') ++run;
    out.append(text.substr(i, run - i));
    if (run == text.size()) break;
    i = run;
    const auto c = static_cast<unsigned char>(text[i]);
    const char* shortEscape = nullptr;
    switch (c) {
      case '"': shortEscape = "\\\""; break;
      case '\\': shortEscape = "\\\\"; break;
      case '\b': shortEscape = "\\b"; break;
      case '\f': shortEscape = "\\f"; break;
      case '\n': shortEscape = "\\n"; break;
      case '\r': shortEscape = "\\r"; break;
      case '\t': shortEscape = "\\t"; break;
      default: break;
    }
    if (shortEscape) {
      out += shortEscape;
      ++i;
    } else if (c < 0x80) {
      // What remains below 0x80 is the control characters without a short form, and 0x7F.
      AppendUnicodeEscape(out, c);
      ++i;
    } else {
      const auto [cp, length] = DecodeUtf8(text, i);
      if (length == 0) {
        AppendUnicodeEscape(out, 0xFFFD);
        // Skips a single byte, so decoding resumes at the next one and valid text after a bad byte
        // survives.
        ++i;
      } else if (cp > 0xFFFF) {
        // U+1F600 leaves 0xF600 after the subtraction; its upper bits give D83D and its lower ten
        // DE00.
        AppendUnicodeEscape(out, 0xD800 + ((cp - 0x10000) >> 10));
        AppendUnicodeEscape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        i += length;
      } else {
        AppendUnicodeEscape(out, cp);
        i += length;
      }
    }
  }
  out += '"';
}

namespace detail {

void AppendFieldValue(std::string& out, std::int32_t value) { AppendInteger(out, value); }
// Kept in single precision: widened to double, 0.1f would print as 0.10000000149011612.
void AppendFieldValue(std::string& out, float value) { AppendSingle(out, value, "."); }
void AppendFieldValue(std::string& out, const std::string& value) { AppendJsonString(out, value); }
void AppendFieldValue(std::string& out, const std::vector<std::int32_t>& value) {
  out += '[';
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (i) out += ',';
    AppendInteger(out, value[i]);
  }
  out += ']';
}

}  // namespace detail

}  // namespace json
