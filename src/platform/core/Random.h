#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's one random source. Seeded once per run, so a run replays exactly.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : generator_(seed) {}
  void Seed(std::uint64_t seed) { generator_.seed(seed); }

  // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 generator_;
};

}  // namespace engine
