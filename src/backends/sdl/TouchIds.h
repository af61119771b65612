#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace backends {

// Small finger ids (0, 1, 2, ...) for the engine's touch list, given to pointers the platform
// names with large ids (SDL's finger ids, and the mouse). A new pointer takes the smallest id no
// pointer holds, as phones number their fingers.
class TouchIds {
 public:
  // The id of `pointer`, taking a new one when it has none.
  int Acquire(std::int64_t pointer);
  std::optional<int> Find(std::int64_t pointer) const;
  // Frees the id of `pointer`; returns it, or nullopt when it had none.
  std::optional<int> Release(std::int64_t pointer);
  void Clear() { held_.clear(); }

 private:
  struct Held {
    std::int64_t pointer;
    int id;
  };
  std::vector<Held> held_;
};

}  // namespace backends
