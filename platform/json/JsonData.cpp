#include "json/JsonData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>
#include <nlohmann/json.hpp>

namespace json {

namespace {

constexpr std::size_t kMaxDepth = 512;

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
  unsigned cp, low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {0, 0};
  }
  if (i + length > text.size()) return {0, 0};
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned next = byte(i + k);
    if (next < low || next > high) return {0, 0};
    low = 0x80, high = 0xBF;
    cp = (cp << 6) | (next & 0x3F);
  }
  return {cp, length};
}

}  // namespace

// Builds the tree straight from nlohmann's SAX events: one pass, no second tree.
class TreeBuilder {
 public:
  using Sax = nlohmann::ordered_json;

  bool null() { return Put(JsonData()); }
  bool boolean(bool value) { return Put(Node(value)); }
  bool number_integer(Sax::number_integer_t value) {
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
      return Put(JsonData(static_cast<std::int32_t>(value)));
    }
    return Put(JsonData(static_cast<std::int64_t>(value)));
  }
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

  bool start_object(std::size_t) { return Open(JsonData::Object()); }
  bool key(Sax::string_t& key) {
    auto& members = std::get<JsonData::Object>(open_.back()->value_);
    for (auto& member : members) {
      if (member.key == key) {
        // A repeated key keeps its first place and takes the last value.
        member.value = JsonData();
        slot_ = &member.value;
        return true;
      }
    }
    members.push_back({std::move(key), JsonData()});
    slot_ = &members.back().value;
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(JsonData::Array()); }
  bool end_array() { return Close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    return Stop(error.what());
  }

  JsonData root;
  std::string error;

 private:
  template <class T>
  static JsonData Node(T value) {
    JsonData node;
    node.value_ = value;
    return node;
  }
  JsonData* NextSlot() {
    if (open_.empty()) return &root;
    if (auto* array = std::get_if<JsonData::Array>(&open_.back()->value_)) return &array->emplace_back();
    return slot_;
  }
  bool Put(JsonData value) {
    *NextSlot() = std::move(value);
    return true;
  }
  template <class Container>
  bool Open(Container container) {
    if (open_.size() >= kMaxDepth) return Stop("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
    JsonData* node = NextSlot();
    node->value_ = std::move(container);
    open_.push_back(node);
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }
  bool Stop(std::string message) {
    error = std::move(message);
    return false;
  }

  std::vector<JsonData*> open_;  // the containers being filled, innermost last
  JsonData* slot_ = nullptr;     // the value of the member whose key came last
};

std::optional<JsonData> JsonData::Parse(std::string_view text) {
  TreeBuilder builder;
  bool ok = false;
  try {
    ok = nlohmann::ordered_json::sax_parse(text.data(), text.data() + text.size(), &builder);
  } catch (const nlohmann::json::exception& e) {
    builder.error = e.what();
  }
  if (!ok) throw JsonException("invalid JSON: " + builder.error);
  if (builder.root.Type() == JsonType::None) return std::nullopt;
  return std::move(builder.root);
}

const JsonData::Object& JsonData::AsObject(std::string_view key) const {
  if (const auto* object = std::get_if<Object>(&value_)) return *object;
  throw JsonException(std::string("JSON member '") + std::string(key) + "' asked of " + TypeName(Type()) +
                      ", not an object");
}

const JsonData::Array& JsonData::AsArray() const {
  if (const auto* array = std::get_if<Array>(&value_)) return *array;
  throw JsonException(std::string("JSON element asked of ") + TypeName(Type()) + ", not an array");
}

const JsonData* JsonData::Find(std::string_view key) const {
  for (const Member& member : AsObject(key)) {
    if (member.key == key) return &member.value;
  }
  return nullptr;
}

const JsonData& JsonData::operator[](std::string_view key) const {
  if (const JsonData* value = Find(key)) return *value;
  throw JsonException("JSON object has no member '" + std::string(key) + "'");
}

JsonData& JsonData::operator[](std::string_view key) {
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
  if (!object) AsObject(key);  // throws
  for (Member& member : *object) {
    if (member.key == key) {
      member.value = std::move(value);
      return *this;
    }
  }
  object->push_back({std::string(key), std::move(value)});
  return *this;
}

std::string JsonData::ToJson() const {
  std::string out;
  AppendJson(out);
  return out;
}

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
      AppendUnicodeEscape(out, c);
      ++i;
    } else {
      const auto [cp, length] = DecodeUtf8(text, i);
      if (length == 0) {
        AppendUnicodeEscape(out, 0xFFFD);
        ++i;
      } else if (cp > 0xFFFF) {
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
