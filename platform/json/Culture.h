#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace json {

// The number conventions of a culture: what separates the fraction and what
// groups the thousands. Separators are UTF-8 texts; an empty group separator
// means the culture groups nothing.
struct Culture {
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";

  // A point for the fraction, a comma for the thousands.
  static Culture Invariant();
  // The user's culture: the override when one is set, else the separators of the
  // locale the environment names (LC_ALL, LC_NUMERIC, LANG), read at first use
  // without changing the process's own locale, which stays C (the C locale is the
  // invariant culture). Main thread only, like the rest of the game.
  static const Culture& Current();
  // Sets the override (nothing goes back to the user's locale, read anew) and
  // answers the override it replaces.
  static std::optional<Culture> SetCurrent(std::optional<Culture> culture);

  bool operator==(const Culture&) const = default;
};

// Sets the current culture for its lifetime and restores the previous one after.
class ScopedCulture {
 public:
  explicit ScopedCulture(Culture culture);
  ~ScopedCulture();
  ScopedCulture(const ScopedCulture&) = delete;
  ScopedCulture& operator=(const ScopedCulture&) = delete;

 private:
  std::optional<Culture> previous_;
};

// A 32-bit signed decimal integer: white space around, one leading sign, digits,
// nothing else, so it reads the same in every culture. Throws JsonException when
// the text does not parse or overflows.
std::int32_t ParseInt32(std::string_view text);

// A single-precision number: white space around, one leading sign, digits with the
// culture's group separators, the culture's decimal separator, an exponent.
// Throws JsonException when the text does not parse or overflows the float range.
float ParseSingle(std::string_view text, const Culture& culture = Culture::Current());

// The shortest text that reads back as the same value, with the culture's decimal
// separator, an exponent only for very large or very small magnitudes, whole values
// without a separator. Throws JsonException for infinities and NaN.
std::string FormatSingle(float value, const Culture& culture = Culture::Current());
std::string FormatDouble(double value, const Culture& culture = Culture::Current());

// The same, appended to out without allocating a temporary (the JSON writer's form).
void AppendSingle(std::string& out, float value, std::string_view decimalSeparator);
void AppendDouble(std::string& out, double value, std::string_view decimalSeparator);

}  // namespace json
