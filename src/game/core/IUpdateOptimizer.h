#pragma once

namespace game {

// A component whose per-frame work runs from the central manager's per-frame list instead of an
// engine callback of its own. AddUpdate appends (this, TickUpdate) to that list when the component
// is enabled; RemoveUpdate takes it out when it is disabled.
class IUpdateOptimizer {
 public:
  virtual ~IUpdateOptimizer() = default;
  virtual void AddUpdate() = 0;
  virtual void RemoveUpdate() = 0;
  virtual void TickUpdate() = 0;
};

}  // namespace game
