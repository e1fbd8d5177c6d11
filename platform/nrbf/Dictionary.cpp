/*
 * Picks bucket counts for the dictionary: a table answers up to 7199369, and beyond it odd numbers
 * are tested one by one. Growth doubles the old count and passes the result to the same search, so
 * 3 leads to 6 and then to 7.
 */
#include "nrbf/Dictionary.h"

#include <array>
#include <limits>

namespace nrbf {
namespace {
// The class library's table of bucket counts.
constexpr std::array<int32_t, 72> Primes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
constexpr int32_t MaxPrimeArrayLength = 0x7FEFFFFD;
constexpr int32_t HashPrime = 101;

bool IsPrime(int32_t candidate) {
  if ((candidate & 1) == 0) return candidate == 2;
  // Near the int32_t limit the divisor reaches 46341, whose square no longer fits 32 bits.
  for (int32_t divisor = 3; static_cast<int64_t>(divisor) * divisor <= candidate; divisor += 2) {
    if (candidate % divisor == 0) return false;
  }
  return true;
}
}  // namespace

int32_t GetPrime(int32_t min) {
  for (int32_t prime : Primes) {
    if (prime >= min) return prime;
  }
  // Odd numbers are tried from `min | 1`, so an odd `min` is itself a candidate; a prime that is
  // one above a multiple of 101 is skipped. When nothing fits, `min` comes back as it is.
  for (int64_t i = min | 1; i < std::numeric_limits<int32_t>::max(); i += 2) {
    auto candidate = static_cast<int32_t>(i);
    if (IsPrime(candidate) && (candidate - 1) % HashPrime != 0) return candidate;
  }
  return min;
}

int32_t ExpandPrime(int32_t oldSize) {
  int64_t newSize = int64_t{oldSize} * 2;
  if (newSize > MaxPrimeArrayLength && MaxPrimeArrayLength > oldSize) return MaxPrimeArrayLength;
  // Clamped before the cast, as twice a large size does not fit int32_t.
  return GetPrime(static_cast<int32_t>(std::min<int64_t>(newSize, std::numeric_limits<int32_t>::max())));
}

}  // namespace nrbf
