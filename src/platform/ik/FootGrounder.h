#pragma once

#include "platform/ik/HumanoidBones.h"
#include "platform/ik/IkSolver.h"

namespace engine {

class ComponentRegistry;

// Keeps a humanoid's feet on uneven ground: a ray cast straight down at each foot finds the ground
// (colliders on `groundLayers`; rays that start inside the character's own collider pass through
// it), each leg is solved as a two-bone limb to put its foot at the animated height above that
// ground, and the hips sink as far as the lower foot needs. A foot moves at most `maxStep` metres;
// ground further away than that is ignored. Without a physics world, or with no ground under a
// foot, the character's own height is the ground there.
class FootGrounder : public IkSolver {
 public:
  float weight = 1;              // 0..1
  float maxStep = 0.4f;          // metres
  int groundLayers = ~(1 << 2);  // layer bits; every layer but "Ignore Raycast"

  Stage stage() const override { return kGrounding; }
  void Start() override;

  static void Register(ComponentRegistry& registry);

 protected:
  bool SolvePose() override;

 private:
  bool Bind();
  float GroundOffset(const glm::vec3& foot, float rootHeight) const;
  HumanoidBones bones_;
  bool bound_ = false;
};

}  // namespace engine
