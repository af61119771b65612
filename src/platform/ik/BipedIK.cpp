/*
 * Poses the two arms of a humanoid skeleton towards their effectors. Each solve makes sure the arm
 * bones are bound, then treats left and right independently, position first and hand rotation
 * after it. The arm bones are recorded through Touch before they are written, so that the base
 * class can restore them.
 */
#include "platform/ik/BipedIK.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ik/TwoBoneIk.h"

namespace engine {

namespace {
constexpr std::array kArmBones{HumanoidBones::LeftUpperArm,  HumanoidBones::LeftLowerArm,  HumanoidBones::LeftHand,
                               HumanoidBones::RightUpperArm, HumanoidBones::RightLowerArm, HumanoidBones::RightHand};

// NaN needs its own test because std::clamp would let it through: both of its comparisons come out
// false.
float Weight(float w) { return std::isnan(w) ? 0.0f : std::clamp(w, 0.0f, 1.0f); }
}  // namespace

void BipedIK::Start() { Bind(); }

// SolvePose calls this again until it succeeds, so bones that appear after Start are still picked
// up.
bool BipedIK::Bind() {
  if (bound_) return true;
  HumanoidBones::Bone missing = bones_.Bind(sceneObject(), kArmBones);
  if (missing != HumanoidBones::kCount) {
    WarnOnce("no skeleton (no bone '" + std::string(HumanoidBones::Name(missing)) +
             "' below it): the hands are not posed");
    return false;
  }
  bound_ = true;
  return true;
}

bool BipedIK::SolveArm(const IkEffector& effector, HumanoidBones::Bone upper, HumanoidBones::Bone lower,
                       HumanoidBones::Bone hand, float side) {
  SceneObject* target = effector.target.Get();
  const float positionWeight = Weight(effector.positionWeight);
  const float rotationWeight = Weight(effector.rotationWeight);
  if (!target || (positionWeight <= 0 && rotationWeight <= 0)) return false;
  Transform* u = bones_[upper];
  Transform* l = bones_[lower];
  Transform* h = bones_[hand];
  if (!u || !l || !h) return false;
  Touch(*u);
  Touch(*l);
  Touch(*h);
  if (positionWeight > 0) {
    // The blend starts at the animated hand: with the hand at x = 0, the target at x = 2 and a
    // weight of 0.25, the goal is x = 0.5.
    const glm::vec3 goal = glm::mix(h->position(), target->transform().position(), positionWeight);
    // Elbows hang down and a little behind and out from the body.
    const Transform& body = transform();
    // `side` is -1 for the left arm and +1 for the right, which points the last term outwards on
    // both.
    const glm::vec3 hint = -0.8f * body.up() - 0.5f * body.forward() + side * 0.3f * body.right();
    SolveTwoBone(*u, *l, *h, goal, hint);
  }
  // The hand follows the forearm, then turns towards the target's rotation.
  if (rotationWeight > 0)
    h->SetRotation(glm::normalize(glm::slerp(h->rotation(), target->transform().rotation(), rotationWeight)));
  return true;
}

bool BipedIK::SolvePose() {
  if (!Bind()) return false;
  // Both results are stored before they are combined; joining the calls directly with || would
  // skip the right arm whenever the left one was posed.
  bool left =
      SolveArm(leftHand, HumanoidBones::LeftUpperArm, HumanoidBones::LeftLowerArm, HumanoidBones::LeftHand, -1.0f);
  bool right =
      SolveArm(rightHand, HumanoidBones::RightUpperArm, HumanoidBones::RightLowerArm, HumanoidBones::RightHand, 1.0f);
  return left || right;
}

void BipedIK::Register(ComponentRegistry& registry) {
  registry.Add<BipedIK>("BipedIK").Field("leftHand", &BipedIK::leftHand).Field("rightHand", &BipedIK::rightHand);
}

}  // namespace engine
