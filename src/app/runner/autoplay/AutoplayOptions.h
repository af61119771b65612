#pragma once

#include <cstdint>

namespace runner {

// How the autoplayer plays: which level, how well and how fast. The headless flags fill it in.
struct AutoplayOptions {
  int level = -1;           // activity index to play; -1 plays the stored one
  bool campaign = false;    // every level in order from a fresh store, moving on as a player does
  double accuracy = 1.0;    // 0..1: chance of the right verdict
  double reaction = 0.4;    // seconds between a decision becoming possible and the press
  std::uint64_t seed = 1;   // of the autoplayer's own choices (the game keeps its own seed)
  double stuckAfter = 300;  // game seconds a level may take before it counts as stuck
  int retries = 2;          // campaign: restarts of a failed level before the campaign stops
};

}  // namespace runner
