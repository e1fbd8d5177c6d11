/*
 * Keeps one process-wide generator state and turns its 32-bit outputs into integers and floats.
 * The state seeds itself from the steady clock on first use, so a run repeats only when InitState
 * is given the same seed.
 */
#include "engine/Random.h"

#include <chrono>

namespace engine {
namespace {
struct State {
  std::uint32_t x, y, z, w;
};
State Seeded(std::uint32_t seed) {
  State s;
  s.x = seed;
  // The + 1 keeps the four words from all being zero, a state xorshift never leaves: seed 0 gives
  // y = 1.
  s.y = s.x * 1812433253u + 1u;
  s.z = s.y * 1812433253u + 1u;
  s.w = s.z * 1812433253u + 1u;
  return s;
}
State& S() {
  static State s = Seeded(static_cast<std::uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  return s;
}
}  // namespace

void Random::InitState(std::uint32_t seed) { S() = Seeded(seed); }

std::uint32_t Random::Next() {
  State& s = S();
  std::uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, since INT_MIN to INT_MAX spans 4294967295, more than an int holds.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
}

float Random::value() {
  // 23 random bits over [0, 2^23 - 1], so both 0 and 1 are reachable.
  return static_cast<float>(Next() >> 9) / static_cast<float>((1u << 23) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float t = value();
  return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace engine
