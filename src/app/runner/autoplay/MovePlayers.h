#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/runner/autoplay/SituationPlayer.h"
#include "app/runner/autoplay/WalkPlanner.h"
#include "platform/core/Handle.h"

namespace engine {
class SceneObject;
namespace vehicles {
class WheeledVehicle;
}
}  // namespace engine

namespace runner {

// A player on foot with a marker on the HUD: plans a path to the marked target and walks it with
// the stick, running, re-planning when it strays or stops making headway (and jumping once).
class OnFootPlayer : public SituationPlayer {
 public:
  const char* name() const override { return "on foot"; }
  bool Sees(PlayContext& context) override;
  void Play(PlayContext& context) override;
  std::string WaitingFor() const override { return waiting_; }
  void Leave(PlayContext& context) override;

 private:
  void Replan(PlayContext& context, const glm::vec3& from, const glm::vec3& goal);

  engine::SceneObject* walker_ = nullptr;  // seen this frame
  engine::SceneObject* target_ = nullptr;
  engine::Handle<engine::SceneObject> plannedWalker_, plannedTarget_;
  std::unique_ptr<WalkPlanner> planner_;
  std::vector<glm::vec3> path_;
  std::size_t next_ = 0;
  glm::vec3 plannedGoal_{0.0f};
  double checkAt_ = 0;       // game seconds of the next headway check
  float checkDistance_ = 0;  // distance to the next point at the last check
  int stalls_ = 0;
  std::string waiting_;
};

// A car or motorbike the player drives, with a marker: steers for the target at full throttle,
// backs off walls, and, when the target takes no vehicle (a door to walk through), stops near it
// and gets out.
class VehiclePlayer : public SituationPlayer {
 public:
  const char* name() const override { return "driving"; }
  bool Sees(PlayContext& context) override;
  void Play(PlayContext& context) override;
  std::string WaitingFor() const override { return waiting_; }
  void Leave(PlayContext& context) override;

 private:
  engine::vehicles::WheeledVehicle* vehicle_ = nullptr;  // seen this frame
  engine::SceneObject* target_ = nullptr;
  double checkAt_ = 0;
  float checkDistance_ = 0;
  double reverseUntil_ = 0;
  std::string waiting_;
};

}  // namespace runner
