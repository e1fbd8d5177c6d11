#pragma once
#include <string>

namespace game {

// The clock text of the board and of the level details: hours, minutes and
// seconds, each at least two digits, hours without an upper bound.
class TimeFormatter {
 public:
  static std::string FormatTime(int seconds);
};

}  // namespace game
