/*
 * Starts a randomised delay when the key changes and reports when the level clock passes it.
 */
#include "app/runner/autoplay/Reaction.h"

#include "app/runner/autoplay/PlayContext.h"

namespace runner {

bool Reaction::Ready(PlayContext& context, std::uintptr_t key) {
  if (key != key_) {
    key_ = key;
    at_ = context.now() + context.ReactionDelay();
  }
  return context.now() >= at_;
}

}  // namespace runner
