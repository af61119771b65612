/*
 * Hands out and frees slots in the live-object table, with released indices waiting in free_ for
 * the next Acquire.
 */
#include "platform/core/Handle.h"

namespace engine {

HandleId LiveObjects::Acquire(void* object) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(objects_.size());
    objects_.push_back(nullptr);
    generations_.push_back(0);
  }
  objects_[index] = object;
  // Live generations are odd: a new slot goes 0 to 1, Release makes it 2, reuse 3.
  generations_[index] += 1;
  return {index, generations_[index]};
}

void LiveObjects::Release(HandleId id) {
  if (id.index == 0 || id.index >= generations_.size() || !IsLive(id)) return;
  objects_[id.index] = nullptr;
  generations_[id.index] += 1;  // old handles miss at once, even before the slot is reused
  free_.push_back(id.index);
  ++releases_;
}

std::size_t LiveObjects::LiveCount() { return objects_.size() - 1 - free_.size(); }

}  // namespace engine
