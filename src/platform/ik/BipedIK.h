#pragma once

#include "platform/ik/HumanoidBones.h"
#include "platform/ik/IkEffector.h"
#include "platform/ik/IkSolver.h"

namespace engine {

class ComponentRegistry;

// Hand effectors of a humanoid body: each arm (upper arm, forearm, hand) is solved as a two-bone
// limb so that the hand reaches its effector's target, blended by the position weight; the hand
// then turns towards the target's rotation by the rotation weight. Elbows bend in the plane the
// animation bends them in, or, for a straight arm, down and behind the body. A target out of reach
// stretches the arm straight towards it.
//
// Put it on the character's root (the object with its Animator); the bones are found by name below
// it. A character without the arm bones warns once and is left alone.
class BipedIK : public IkSolver {
 public:
  IkEffector leftHand;
  IkEffector rightHand;

  Stage stage() const override { return kLimbs; }
  void Start() override;

  static void Register(ComponentRegistry& registry);

 protected:
  bool SolvePose() override;

 private:
  bool Bind();
  bool SolveArm(const IkEffector& effector, HumanoidBones::Bone upper, HumanoidBones::Bone lower,
                HumanoidBones::Bone hand, float side);
  HumanoidBones bones_;
  bool bound_ = false;
};

}  // namespace engine
