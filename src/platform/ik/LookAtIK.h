#pragma once

#include <glm/glm.hpp>

#include "platform/core/Handle.h"
#include "platform/ik/HumanoidBones.h"
#include "platform/ik/IkSolver.h"

namespace engine {

class ComponentRegistry;
class SceneObject;

// Turns the upper spine, neck and head of a humanoid towards a target, blended by one weight
// (0 the animated pose, 1 the head faces the target). The spine and chest take `bodyWeight` of the
// turn between them, the neck a part of the rest and the head the remainder. The direction looked
// in never strays more than `clampAngle` degrees from the character's forward: a target beside or
// behind the character is looked at from the edge of that cone.
//
// Put it on the character's root; "Spine", "Chest" and "Head" are needed below it ("Neck" is used
// when present). The head's forward is taken from the character's facing when the skeleton is
// first found, so the character should stand in its rest or animated facing pose then.
class LookAtIK : public IkSolver {
 public:
  Handle<SceneObject> target;
  float weight = 0;         // 0..1
  float bodyWeight = 0.4f;  // 0..1: share of the turn taken by spine and chest
  float clampAngle = 70;    // degrees from the character's forward

  Stage stage() const override { return kLookAt; }
  void Start() override;
  void SetWeight(float w);
  void SetTarget(SceneObject* t) { target = Handle<SceneObject>(t); }

  static void Register(ComponentRegistry& registry);

 protected:
  bool SolvePose() override;

 private:
  bool Bind();
  HumanoidBones bones_;
  glm::vec3 headForwardLocal_{0, 0, 1};
  bool bound_ = false;
};

}  // namespace engine
