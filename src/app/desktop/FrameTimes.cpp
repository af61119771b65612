/*
 * Reduces recorded frame durations to one line of statistics, converting seconds to milliseconds.
 */
#include "app/desktop/FrameTimes.h"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>

namespace desktop {

std::string FrameTimes::Summary() const {
  constexpr std::size_t kWarmUp = 10;
  // Ten samples are dropped only when over twenty exist: 21 frames leave 11, while 20 are all
  // kept.
  std::vector<double> s(samples_.begin() + static_cast<std::ptrdiff_t>(samples_.size() > 2 * kWarmUp ? kWarmUp : 0),
                        samples_.end());
  if (s.empty()) return "frame time: no frames";
  std::sort(s.begin(), s.end());
  double average = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
  // Nearest-rank lookup without interpolation: four samples give s[2] as median.
  auto at = [&](double q) {
    return s[std::min(s.size() - 1, static_cast<std::size_t>(q * static_cast<double>(s.size())))];
  };
  return fmt::format(
      "frame time over {} frames: average {:.2f} ms, median {:.2f} ms, 95th percentile {:.2f} ms, max {:.2f} ms",
      s.size(), average * 1e3, at(0.5) * 1e3, at(0.95) * 1e3, s.back() * 1e3);
}

}  // namespace desktop
