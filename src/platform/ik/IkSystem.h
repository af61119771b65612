#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"

namespace engine {

class Engine;
class IkSolver;

// Runs the pose solvers of one engine. LateFrame (after the late callbacks, before rendering):
// every tracked solver solves once, by stage (grounding, limbs, look-at, fingers) and, within a
// stage, in the order they were enabled. BeginFrame: the bones the solvers wrote last frame go back
// (newest stage first) unless something else has written them since.
//
// Joins the engine at construction and leaves it when destroyed, so it must be destroyed before
// the engine. Solvers find it through Of(engine) when they are enabled.
class IkSystem : public EngineSystem {
 public:
  explicit IkSystem(Engine& engine);
  ~IkSystem() override;
  IkSystem(const IkSystem&) = delete;
  IkSystem& operator=(const IkSystem&) = delete;

  static IkSystem* Of(const Engine& engine);

  void BeginFrame(Engine& engine) override;
  void LateFrame(Engine& engine) override;

  void Track(IkSolver& solver);
  void Untrack(IkSolver& solver);
  std::size_t trackedCount() const;

 private:
  void Compact();

  Engine& engine_;
  std::vector<Handle<IkSolver>> solvers_;  // sorted by stage; an untracked slot reads empty
  int walks_ = 0;
  bool dirty_ = false;  // a solver came or went: compact and sort when no walk runs
};

}  // namespace engine
