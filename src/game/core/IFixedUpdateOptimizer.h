#pragma once

namespace game {

// The fixed-step counterpart of IUpdateOptimizer: FixedTickUpdate runs from the central manager's
// fixed-step list, once every fixed physics step.
class IFixedUpdateOptimizer {
 public:
  virtual ~IFixedUpdateOptimizer() = default;
  virtual void AddFixedUpdate() = 0;
  virtual void RemoveFixedUpdate() = 0;
  virtual void FixedTickUpdate() = 0;
};

}  // namespace game
