/*
 * Checks the number text functions against tables of input and expected result: ParseInt32,
 * ParseSingle, FormatSingle and FormatDouble, and then how Culture::Current() is chosen. Most
 * tests pass the culture explicitly and keep no state. The last one changes the LC_ALL variable
 * and the culture override, which outlive it, so it must put things back before it ends. Text that
 * does not fit, and values with no text, are expected to throw json::JsonException.
 */
#include "json/Culture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <optional>
#include <string>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "json/JsonException.h"

namespace {

using json::Culture;

// Decimal separator first, then group separator: here "1.000,5" is 1000.5 and "0.25" is 25.
const Culture kComma{",", "."};
// One character as group separator but three bytes in UTF-8, so separators have to be matched as
// strings, not as single bytes.
const Culture kNarrowSpace{",", "\u202F"};

TEST(ParseInt32Test, AcceptsWhiteSpaceAndOneSign) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"7", 7}, {" 7 ", 7}, {"+7", 7}, {"-7", -7}, {"\t\n\v\f\r 42\r\n", 42}, {"007", 7},
      {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<std::int32_t>::min()}, {"-0", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(json::ParseInt32(c.text), c.value) << c.text;
}

// One past either 32-bit limit must throw, not wrap. The no-break space is not among the white
// space that is trimmed. Its literal is split before "7" because a hex escape would otherwise take
// the 7 as a further digit.
TEST(ParseInt32Test, RejectsEverythingElse) {
  for (const char* text : {"", " ", "+", "-", "7.0", "7,0", "7.5", "1e3", "1 000", "2147483648", "-2147483649",
                           "99999999999999999999999", "--7", "+-7", "- 7", "7-", "7a", "0x10", "\xC2\xA0" "7",
                           "seven"}) {
    EXPECT_THROW(json::ParseInt32(text), json::JsonException) << text;
  }
  // The explicit length keeps the NUL in the view, which the const char* rows cannot do: the whole
  // length must be read, not just up to a terminator.
  EXPECT_THROW(json::ParseInt32(std::string_view("7\0", 2)), json::JsonException);
}

TEST(ParseSingleTest, ReadsInTheGivenCulture) {
  const struct {
    const char* text;
    Culture culture;
    float value;
  } cases[] = {
      {"0.25", Culture::Invariant(), 0.25f},
      {" -1.5e3 ", Culture::Invariant(), -1500.0f},
      {"+.5", Culture::Invariant(), 0.5f},
      {"5.", Culture::Invariant(), 5.0f},
      {"1,000.5", Culture::Invariant(), 1000.5f},
      {"1,,0,0.5", Culture::Invariant(), 100.5f},  // group separators anywhere among the integer digits
      {"1E-07", Culture::Invariant(), 1e-7f},
      {"1e+2", Culture::Invariant(), 100.0f},
      {"3.4028235E+38", Culture::Invariant(), std::numeric_limits<float>::max()},
      {"1E-45", Culture::Invariant(), std::numeric_limits<float>::denorm_min()},
      {"1e-50", Culture::Invariant(), 0.0f},  // rounds to zero, as the runtime's parser does
      {"0e999999999999", Culture::Invariant(), 0.0f},
      {"0.25", kComma, 25.0f},  // the point groups thousands there
      {"0,25", kComma, 0.25f},
      {"1.000,5", kComma, 1000.5f},
      {"1\u202F000,5", kNarrowSpace, 1000.5f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(json::ParseSingle(c.text, c.culture), c.value) << c.text << " in " << c.culture.decimalSeparator;
  }
  // EXPECT_EQ holds for -0 and 0 alike, so the sign kept by an underflow needs its own check.
  EXPECT_TRUE(std::signbit(json::ParseSingle("-1e-50", Culture::Invariant())));
}

// Too large throws (1e39), although too small rounds to zero in the test above. A group separator
// needs a digit before it and may not follow the decimal one, so ",5" and "1.5,0" fail.
TEST(ParseSingleTest, RejectsWhatTheCultureDoesNotRead) {
  const struct {
    const char* text;
    Culture culture;
  } cases[] = {
      {"", Culture::Invariant()},       {".", Culture::Invariant()},      {"e5", Culture::Invariant()},
      {"1e", Culture::Invariant()},     {"1e+", Culture::Invariant()},    {",5", Culture::Invariant()},
      {"1.2.3", Culture::Invariant()},  {"1.5,0", Culture::Invariant()},  {"1 000", Culture::Invariant()},
      {"NaN", Culture::Invariant()},    {"Infinity", Culture::Invariant()}, {"-inf", Culture::Invariant()},
      {"1e39", Culture::Invariant()},   {"-3.5e38", Culture::Invariant()}, {"0x1p3", Culture::Invariant()},
      {"--1", Culture::Invariant()},    {"- 1", Culture::Invariant()},     {"1.5f", Culture::Invariant()},
      {"0,25,5", kComma},               {"1,2,3", kComma},
  };
  for (const auto& c : cases) EXPECT_THROW(json::ParseSingle(c.text, c.culture), json::JsonException) << c.text;
}

// The exponent form depends on the digits as well as the size: 1e7 has one significant digit and
// becomes "1E+07", while 16777216 needs all eight and stays plain. Among small values 0.0001 is
// plain and 0.00001 is "1E-05".
TEST(FormatSingleTest, ShortestTextThatReadsBack) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},         {1e-7f, "1E-07"},       {3.4e38f, "3.4E+38"},   {1.0f, "1"},
      {-1620.0f, "-1620"},   {16777216.0f, "16777216"}, {1e7f, "1E+07"},     {1234567.0f, "1234567"},
      {0.0001f, "0.0001"},   {0.00001f, "1E-05"},    {-2.5f, "-2.5"},       {0.0f, "0"},
      {-0.0f, "-0"},         {std::numeric_limits<float>::max(), "3.4028235E+38"},
      {std::numeric_limits<float>::denorm_min(), "1E-45"}, {0.3f, "0.3"},  {123.456f, "123.456"},
  };
  for (const auto& c : cases) EXPECT_EQ(json::FormatSingle(c.value, Culture::Invariant()), c.text) << c.text;
  EXPECT_EQ(json::FormatSingle(0.25f, kComma), "0,25");
  for (float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_THROW(json::FormatSingle(bad, Culture::Invariant()), json::JsonException);
  }
}

// Doubles stay plain for longer than floats: 1e14 is written out and 1e15 takes an exponent. The
// sum 0.1 + 0.2 needs 17 digits to differ from 0.3.
TEST(FormatDoubleTest, ShortestTextThatReadsBack) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},   {12.0, "12"},    {1e15, "1E+15"}, {1e14, "100000000000000"}, {1e-7, "1E-07"},
      {0.1 + 0.2, "0.30000000000000004"}, {-7.5, "-7.5"}, {1.7976931348623157e308, "1.7976931348623157E+308"},
  };
  for (const auto& c : cases) EXPECT_EQ(json::FormatDouble(c.value, Culture::Invariant()), c.text) << c.text;
  EXPECT_EQ(json::FormatDouble(-7.5, kComma), "-7,5");
}

// What the layout tool writes must read back bit for bit in any culture.
TEST(FormatSingleTest, RoundTripsThroughParseSingle) {
  // The fixed seed gives the same sequence on every run, so a failure can be repeated.
  std::mt19937 random(20240611);
  for (const Culture& culture : {Culture::Invariant(), kComma, kNarrowSpace}) {
    for (int i = 0; i < 20000; ++i) {
      // Drawing bit patterns instead of values reaches denormals and extreme exponents too.
      // Patterns for infinity and NaN are skipped because FormatSingle throws on them.
      const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
      if (!std::isfinite(value)) continue;
      const std::string text = json::FormatSingle(value, culture);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(json::ParseSingle(text, culture)), std::bit_cast<std::uint32_t>(value))
          << text;
    }
  }
}

TEST(CultureTest, CurrentIsTheOverrideOrTheUsersLocale) {
  // The C locale is the invariant culture.
  const char* before = std::getenv("LC_ALL");
  // Copied, because the setenv call may invalidate the pointer that getenv returned.
  const std::string saved = before ? before : "";
  ::setenv("LC_ALL", "C", 1);
  Culture::SetCurrent(std::nullopt);
  EXPECT_EQ(Culture::Current(), Culture::Invariant());
  {
    json::ScopedCulture comma(kComma);
    EXPECT_EQ(Culture::Current(), kComma);
    // Without a culture argument the current one applies; the invariant culture would take this
    // comma as a group separator and read 5.
    EXPECT_FLOAT_EQ(json::ParseSingle("0,5"), 0.5f);
    {
      json::ScopedCulture invariant(Culture::Invariant());
      EXPECT_EQ(Culture::Current(), Culture::Invariant());
    }
    EXPECT_EQ(Culture::Current(), kComma);
  }
  EXPECT_EQ(Culture::Current(), Culture::Invariant());
  // An absent variable is removed again instead of being set to empty, which is a different state.
  if (before) {
    ::setenv("LC_ALL", saved.c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
  Culture::SetCurrent(std::nullopt);
}

}  // namespace
