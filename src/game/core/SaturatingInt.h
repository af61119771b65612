#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace game {

// The game's counters and indices are ints that saved progress and content may hold at any value,
// their limits included. Arithmetic on them stays at the limit instead of overflowing, with one
// warning naming the value, so a stored maximum never turns into a negative index or count.
inline int SaturatingInt(std::int64_t exact, std::string_view what) {
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  if (exact >= kMin && exact <= kMax) return static_cast<int>(exact);
  int limit = static_cast<int>(exact > kMax ? kMax : kMin);
  engine::Log::Warning(std::string(what) + " is at its limit (" + std::to_string(limit) + "); it stays there");
  return limit;
}

inline int SaturatingAdd(int a, int b, std::string_view what) {
  return SaturatingInt(std::int64_t{a} + std::int64_t{b}, what);
}

inline int SaturatingMultiply(int a, int b, std::string_view what) {
  return SaturatingInt(std::int64_t{a} * std::int64_t{b}, what);
}

}  // namespace game
