/*
 * Hands the queued ad answers to game code as one batch.
 */
#include "platform/ads/AdBackend.h"

#include <exception>

#include "platform/core/Log.h"

namespace engine::ads {

void AdBackend::Deliver() {
  if (pending_.empty()) return;
  // Answers queued by a running callback land in pending_, so the vector being iterated never
  // grows under the loop.
  delivering_.swap(pending_);
  pending_.clear();
  for (auto& answer : delivering_) {
    try {
      answer();
    } catch (const std::exception& ex) {
      Log::Error(std::string("an ad network notification failed: ") + ex.what());
    } catch (...) {
      Log::Error("an ad network notification failed");
    }
  }
  delivering_.clear();
}

}  // namespace engine::ads
