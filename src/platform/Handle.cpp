/*
 * Hands out and retires the slots behind weak handles. Acquire and Release both raise the
 * generation, so it is odd while a slot is live and even while it is free.
 */
#include "platform/Handle.h"

namespace engine {

std::vector<LiveObjects::Slot>& LiveObjects::Slots() {
  static std::vector<Slot> slots(1);  // slot 0 stays empty
  return slots;
}

std::vector<std::uint32_t>& LiveObjects::FreeList() {
  static std::vector<std::uint32_t> free;
  return free;
}

HandleId LiveObjects::Acquire(void* object) {
  auto& slots = Slots();
  auto& free = FreeList();
  std::uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.push_back({});
  }
  Slot& slot = slots[index];
  slot.object = object;
  // A fresh slot goes from 0 to 1, its release makes that 2, and the next object there gets 3.
  slot.generation += 1;
  return {index, slot.generation};
}

void LiveObjects::Release(HandleId id) {
  auto& slots = Slots();
  // Also stops a second release of the same id, which would list the index as free twice and give
  // two objects one slot.
  if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
  slots[id.index].object = nullptr;
  slots[id.index].generation += 1;  // old handles miss at once, even before the slot is reused
  FreeList().push_back(id.index);
}

// Slot 0 is never handed out, hence the 1: four slots with one free make two live objects.
std::size_t LiveObjects::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

}  // namespace engine
