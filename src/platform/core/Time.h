#pragma once

#include <cstdint>

namespace engine {

// Frame clock of one engine. Seconds throughout; scaled values follow timeScale, unscaled ones do not.
struct Time {
  double time = 0;               // scaled seconds since the engine started
  double unscaledTime = 0;       // real (or runner) seconds since the engine started
  float deltaTime = 0;           // scaled seconds of this frame (0 while paused)
  float unscaledDeltaTime = 0;   // seconds of this frame, ignoring timeScale
  float fixedDeltaTime = 0.02f;  // seconds of one fixed step, usually 0.02
  double fixedTime = 0;          // scaled seconds at the current fixed step
  float maximumDeltaTime =
      1.0f / 3.0f;      // scaled seconds a frame may add to the fixed steps: a hitch does not run hundreds of them
  float timeScale = 1;  // 1 normal speed, 0 paused; shared by everything that runs on game time
  std::int64_t frameCount = 0;  // frames stepped so far; the first frame is frame 1
  bool inFixedStep = false;     // true while fixed-step callbacks run (deltaTime reads fixedDeltaTime)
};

}  // namespace engine
