#pragma once

#include <string>

namespace engine {

// Progress of an asynchronous scene load. progress runs from 0 to 0.9 while the scene loads and
// reads 1 once the new scene has taken over at a frame boundary, when isDone turns true.
struct AsyncLoad {
  std::string sceneName;
  float progress = 0;
  bool isDone = false;
  bool failed = false;  // the scene could not be built; the old scene stays
};

}  // namespace engine
