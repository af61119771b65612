#pragma once

#include <cstdint>

namespace runner {

class PlayContext;

// The player's reaction to something newly seen: a decision that became possible at some moment
// is acted on a reaction delay later. `Ready(key)` is true once the delay has passed since `key`
// was first seen; a new key starts a new delay.
class Reaction {
 public:
  bool Ready(PlayContext& context, std::uintptr_t key);
  void Forget() { key_ = 0; }

 private:
  std::uintptr_t key_ = 0;
  double at_ = 0;  // game seconds of the level when it may act
};

}  // namespace runner
