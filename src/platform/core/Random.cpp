#include "platform/core/Random.h"

#include <algorithm>

namespace engine {

// Distributions are written out here rather than taken from <random>, whose results differ between
// standard libraries: a seed must give the same run everywhere.
int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps the result unbiased.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do {
    r = generator_();
  } while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive < minInclusive) return minInclusive;
  double unit = static_cast<double>(generator_() >> 11) / static_cast<double>((1ull << 53) - 1);
  // In double: the width of a float range may exceed the largest float.
  double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * unit;
  return std::clamp(static_cast<float>(value), minInclusive, maxInclusive);
}

}  // namespace engine
