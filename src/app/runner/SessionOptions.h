#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "app/runner/autoplay/AutoplayOptions.h"

namespace runner {

// What one headless run does; the executable's flags fill it in.
struct SessionOptions {
  std::string programName = "checkpoint-headless";  // starts the run's own failure lines
  std::string contentFolder = "content";
  std::string scene;       // empty: the build's first scene
  std::string scriptPath;  // empty: no script, only `frames` frames
  std::string prefsPath;   // SQLite preference file; empty or ":memory:" keeps them in memory
  std::uint64_t seed = 1;
  float frameSeconds = 1.0f / 60.0f;  // unscaled seconds of one stepped frame, > 0
  int frames = 0;                     // frames stepped after the first scene loads, before any script
  int loadFrames = 4;                 // frames a scene load takes, >= 1
  bool mobile = false;
  glm::vec2 screenSize{1920.0f, 1080.0f};  // pixels of the screen the canvases lay out on
  bool autoplay = false;                   // the autoplayer plays the gameplay scene in place of a script
  AutoplayOptions play;                    // how it plays
};

}  // namespace runner
