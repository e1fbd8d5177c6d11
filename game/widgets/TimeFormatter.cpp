#include "game/widgets/TimeFormatter.h"

#include <charconv>

#include "game/GameConstants.h"

namespace game {

namespace {
void AppendField(std::string& out, int value) {
  if (value < 10) out += GameConstants::ZeroText;
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}
}  // namespace

std::string TimeFormatter::FormatTime(int seconds) {
  if (seconds <= 0) return std::string(GameConstants::ZeroClockText);
  // Short enough for the string's inline buffer: the board's clock does not
  // reach the heap when it is updated every frame.
  std::string out;
  AppendField(out, seconds / 3600);
  out += GameConstants::ClockSeparator;
  AppendField(out, (seconds / 60) % 60);
  out += GameConstants::ClockSeparator;
  AppendField(out, seconds % 60);
  return out;
}

}  // namespace game
