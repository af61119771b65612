#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"

namespace engine {

// Line segments for the renderer to draw over the scene (headless, tests read them). A line lives
// for `duration` seconds of game time from when it was added, and at least until the end of the
// frame it was added in.
class DebugLines {
 public:
  struct Line {
    glm::vec3 from{0.0f};  // world, metres
    glm::vec3 to{0.0f};
    Color color;
    double expiresAt = 0;    // game time, seconds
    std::int64_t frame = 0;  // the frame it was added in
  };

  void Add(const glm::vec3& from, const glm::vec3& to, const Color& color, float durationSeconds, double now,
           std::int64_t frame);
  // Drops lines that have lived their duration and whose frame is over.
  void Prune(double now, std::int64_t frame);
  void Clear() { lines_.clear(); }
  const std::vector<Line>& lines() const { return lines_; }

 private:
  std::vector<Line> lines_;
};

}  // namespace engine
