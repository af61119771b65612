#pragma once

#include <string>
#include <vector>

namespace desktop {

// Seconds of work per frame (stepping, drawing and presenting, without the wait for the
// frame-rate target), summed up for --print-frame-times.
class FrameTimes {
 public:
  void Add(double seconds) { samples_.push_back(seconds); }
  std::size_t count() const { return samples_.size(); }
  // "frame time over N frames: average A ms, median M ms, 95th percentile P ms, max X ms"; the
  // first frames (loading, first uploads) are left out when there are enough others.
  std::string Summary() const;

 private:
  std::vector<double> samples_;
};

}  // namespace desktop
