#include "json/Culture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#endif

#include "json/JsonException.h"

namespace json {
namespace {

struct CultureState {
  std::optional<Culture> override;
  std::optional<Culture> process;
};

constinit CultureState state;

CultureState& State() { return state; }

// A separator as UTF-8: the locale's own bytes, converted when its character set is another.
std::string ToUtf8(const char* text, const char* codeset) {
  if (!text) return {};
  std::string bytes(text);
  const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii || !codeset || std::string_view(codeset) == "UTF-8") return bytes;
#ifdef _WIN32
  return {};
#else
  iconv_t cd = iconv_open("UTF-8", codeset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out(bytes.size() * 4, '\0');
  char* in = bytes.data();
  std::size_t inLeft = bytes.size();
  char* to = out.data();
  std::size_t outLeft = out.size();
  const bool ok = iconv(cd, &in, &inLeft, &to, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!ok) return {};
  out.resize(out.size() - outLeft);
  return out;
#endif
}

// The user's number conventions, from the environment (LC_ALL, LC_NUMERIC, LANG), read without
// touching the process locale: the process stays in the C locale, so that every other parser
// (JSON numbers in prefabs, animations, manifests) reads a point whatever the user's culture.
Culture ReadUserCulture() {
  std::string decimal, group;
#ifdef _WIN32
  auto read = [](LCTYPE what) {
    wchar_t wide[16] = {};
    const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, what, wide, 16);
    if (n <= 1) return std::string();
    char utf8[64] = {};
    const int m = WideCharToMultiByte(CP_UTF8, 0, wide, n - 1, utf8, sizeof utf8, nullptr, nullptr);
    return std::string(utf8, static_cast<std::size_t>(m > 0 ? m : 0));
  };
  decimal = read(LOCALE_SDECIMAL);
  group = read(LOCALE_STHOUSAND);
#else
  locale_t user = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (!user) return Culture::Invariant();  // a locale the system does not have
  const char* codeset = nl_langinfo_l(CODESET, user);
  decimal = ToUtf8(nl_langinfo_l(RADIXCHAR, user), codeset);
  group = ToUtf8(nl_langinfo_l(THOUSEP, user), codeset);
  freelocale(user);
#endif
  if (decimal.empty()) decimal = ".";
  // The C locale leaves the group separator empty; it stands for the invariant culture.
  if (decimal == "." && group.empty()) return Culture::Invariant();
  return Culture{std::move(decimal), std::move(group)};
}

// White space as the number parsers know it: space and the controls tab to carriage return.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Quoted(std::string_view text) {
  constexpr std::size_t kMaxShown = 40;
  std::string out = "\"";
  out.append(text.substr(0, kMaxShown));
  if (text.size() > kMaxShown) out += "...";
  out += '"';
  return out;
}

[[noreturn]] void Fail(std::string_view text, const char* what) {
  throw JsonException(Quoted(text) + " is not " + what);
}

// Text with a small inline buffer: number texts are short, long ones are rare.
class Scratch {
 public:
  explicit Scratch(std::size_t capacity) {
    if (capacity > sizeof(inline_)) {
      heap_.reserve(capacity);
      useHeap_ = true;
    }
  }
  void Push(char c) {
    if (useHeap_) {
      heap_ += c;
    } else {
      inline_[size_++] = c;
    }
  }
  const char* Begin() const { return useHeap_ ? heap_.data() : inline_; }
  const char* End() const { return Begin() + (useHeap_ ? heap_.size() : size_); }

 private:
  char inline_[64];
  std::size_t size_ = 0;
  std::string heap_;
  bool useHeap_ = false;
};

// The text a number node prints in a point culture, [-]digits[.digits][(e|E)[sign]digits],
// read straight by std::from_chars; nothing for any other text or out of range.
std::optional<float> ParsePlain(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const char* q = p;
  if (q != end && *q == '-') ++q;
  const char* digits = q;
  while (q != end && IsDigit(*q)) ++q;
  bool any = q != digits;
  if (q != end && *q == '.') {
    digits = ++q;
    while (q != end && IsDigit(*q)) ++q;
    any = any || q != digits;
  }
  if (!any) return std::nullopt;
  if (q != end && (*q == 'e' || *q == 'E')) {
    ++q;
    if (q != end && (*q == '+' || *q == '-')) ++q;
    digits = q;
    while (q != end && IsDigit(*q)) ++q;
    if (q == digits) return std::nullopt;
  }
  if (q != end) return std::nullopt;
  float value = 0;
  const auto result = std::from_chars(p, end, value);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

template <class T>
void AppendShortest(std::string& out, T value, std::string_view decimalSeparator, int precision) {
  if (!std::isfinite(value)) throw JsonException("a number that is not finite has no JSON text");
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
  // buffer: [-]d[.ddd]e(+|-)dd
  const char* p = buffer;
  const bool negative = *p == '-';
  if (negative) ++p;
  char digits[32];
  int count = 0;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits[count++] = *p;
  }
  const bool negativeExponent = p[1] == '-';
  int exponent = 0;
  for (p += 2; p != result.ptr; ++p) exponent = exponent * 10 + (*p - '0');
  if (negativeExponent) exponent = -exponent;

  // Value = 0.d1d2... x 10^scale. Plain form unless the point lies beyond the
  // significant digits (at least `precision` of them) or more than three zeros
  // would follow it.
  int scale = exponent + 1;
  const bool scientific = scale > std::max(count, precision) || scale < -3;
  if (scientific) scale = 1;
  if (negative) out += '-';
  int next = 0;
  if (scale > 0) {
    for (; scale > 0; --scale) out += next < count ? digits[next++] : '0';
  } else {
    out += '0';
  }
  if (next < count || scale < 0) {
    out.append(decimalSeparator);
    for (; scale < 0; ++scale) out += '0';
    out.append(digits + next, digits + count);
  }
  if (scientific) {
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    char expDigits[8];
    const auto end = std::to_chars(expDigits, expDigits + sizeof(expDigits), magnitude).ptr;
    out.append(expDigits, end);
  }
}

}  // namespace

Culture Culture::Invariant() { return Culture{".", ","}; }

const Culture& Culture::Current() {
  CultureState& state = State();
  if (state.override) return *state.override;
  if (!state.process) state.process = ReadUserCulture();
  return *state.process;
}

std::optional<Culture> Culture::SetCurrent(std::optional<Culture> culture) {
  CultureState& state = State();
  std::optional<Culture> previous = std::move(state.override);
  state.override = std::move(culture);
  state.process.reset();
  return previous;
}

ScopedCulture::ScopedCulture(Culture culture) : previous_(Culture::SetCurrent(std::move(culture))) {}

ScopedCulture::~ScopedCulture() { Culture::SetCurrent(std::move(previous_)); }

std::int32_t ParseInt32(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && IsWhite(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t firstDigit = i;
  std::int64_t magnitude = 0;
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  bool overflow = false;
  for (; i < n && IsDigit(text[i]); ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kLimit) {
      overflow = true;
      magnitude = kLimit + 1;  // stays above the limit without growing
    }
  }
  if (i == firstDigit) Fail(text, "an integer");
  while (i < n && IsWhite(text[i])) ++i;
  if (i != n) Fail(text, "an integer");
  if (overflow || magnitude > (negative ? kLimit : kLimit - 1)) Fail(text, "a 32-bit integer");
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

float ParseSingle(std::string_view text, const Culture& culture) {
  const std::string_view decimal = culture.decimalSeparator;
  const std::string_view group = culture.groupSeparator;
  if (decimal == ".") {
    if (const std::optional<float> plain = ParsePlain(text)) return *plain;
  }
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && IsWhite(text[i])) ++i;

  // Rebuilt in the form std::from_chars reads: [-]digits[.digits][e[-]digits].
  Scratch plain(n + 16);
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (negative) plain.Push('-');

  bool digitsSeen = false, pointSeen = false;
  // Decimal exponent of the first significant digit, for telling underflow from overflow.
  long magnitude = 0;
  bool significant = false;
  while (i < n) {
    const char c = text[i];
    if (IsDigit(c)) {
      digitsSeen = true;
      if (c != '0' && !significant) significant = true;
      if (significant && !pointSeen) ++magnitude;
      if (!significant && pointSeen) --magnitude;
      plain.Push(c);
      ++i;
    } else if (!pointSeen && !decimal.empty() && text.compare(i, decimal.size(), decimal) == 0) {
      pointSeen = true;
      plain.Push('.');
      i += decimal.size();
    } else if (digitsSeen && !pointSeen && !group.empty() && text.compare(i, group.size(), group) == 0) {
      i += group.size();
    } else {
      break;
    }
  }
  if (!digitsSeen) Fail(text, "a number");

  long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < n && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
    if (j < n && IsDigit(text[j])) {
      for (; j < n && IsDigit(text[j]); ++j) {
        exponent = std::min(exponent * 10 + (text[j] - '0'), 1'000'000L);
      }
      if (negativeExponent) exponent = -exponent;
      i = j;
      plain.Push('e');
      char digits[16];
      const auto end = std::to_chars(digits, digits + sizeof(digits), exponent).ptr;
      for (const char* p = digits; p != end; ++p) plain.Push(*p);
    }
    // An 'e' without digits is not part of the number; the text then fails below.
  }
  while (i < n && IsWhite(text[i])) ++i;
  if (i != n) Fail(text, "a number");

  float value = 0;
  const auto result = std::from_chars(plain.Begin(), plain.End(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small rounds to zero; too large does not fit.
    if (!significant || magnitude - 1 + exponent < 0) return negative ? -0.0f : 0.0f;
    Fail(text, "a number in the single-precision range");
  }
  if (result.ec != std::errc() || result.ptr != plain.End()) Fail(text, "a number");
  return value;
}

void AppendSingle(std::string& out, float value, std::string_view decimalSeparator) {
  AppendShortest(out, value, decimalSeparator, 7);
}

void AppendDouble(std::string& out, double value, std::string_view decimalSeparator) {
  AppendShortest(out, value, decimalSeparator, 15);
}

std::string FormatSingle(float value, const Culture& culture) {
  std::string out;
  AppendSingle(out, value, culture.decimalSeparator);
  return out;
}

std::string FormatDouble(double value, const Culture& culture) {
  std::string out;
  AppendDouble(out, value, culture.decimalSeparator);
  return out;
}

}  // namespace json
