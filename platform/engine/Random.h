#pragma once
#include <cstdint>

namespace engine {

// The engine's one random generator (xorshift128), seedable for tests.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive], both bounds reachable.
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float value();

 private:
  static std::uint32_t Next();
};

}  // namespace engine
