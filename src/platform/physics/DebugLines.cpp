/*
 * Keeps timed debug lines: Add stamps an expiry time and a frame, and Prune drops a line once both
 * have passed.
 */
#include "platform/physics/DebugLines.h"

#include <algorithm>

namespace engine {

void DebugLines::Add(const glm::vec3& from, const glm::vec3& to, const Color& color, float durationSeconds, double now,
                     std::int64_t frame) {
  // A negative or NaN duration counts as zero.
  double duration = durationSeconds > 0 ? durationSeconds : 0.0;
  lines_.push_back(Line{from, to, color, now + duration, frame});
}

void DebugLines::Prune(double now, std::int64_t frame) {
  std::erase_if(lines_, [&](const Line& line) { return line.frame < frame && line.expiresAt <= now; });
}

}  // namespace engine
