/*
 * Keeps a short list of pointer and id pairs and searches it linearly, which suits the few
 * pointers held at once.
 */
#include "backends/sdl/TouchIds.h"

#include <algorithm>

namespace backends {

int TouchIds::Acquire(std::int64_t pointer) {
  if (std::optional<int> id = Find(pointer)) return *id;
  // Counts up from 0 past ids in use: with 0 and 2 held, the new pointer gets 1. Released ids are
  // thus reused first.
  int id = 0;
  while (std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.id == id; })) ++id;
  held_.push_back({pointer, id});
  return id;
}

std::optional<int> TouchIds::Find(std::int64_t pointer) const {
  for (const Held& h : held_)
    if (h.pointer == pointer) return h.id;
  return std::nullopt;
}

std::optional<int> TouchIds::Release(std::int64_t pointer) {
  for (auto it = held_.begin(); it != held_.end(); ++it)
    if (it->pointer == pointer) {
      int id = it->id;
      held_.erase(it);
      return id;
    }
  return std::nullopt;
}

}  // namespace backends
