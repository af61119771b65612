/*
 * Shifts a humanoid's feet by the height of the ground under them. Both ground offsets are
 * measured on the incoming pose, then the hips are lowered if a foot has to go down, and last each
 * leg is solved to its foot's goal. The hips and the upper and lower leg bones are recorded with
 * Touch first, so that the base class can put them back.
 */
#include "platform/ik/FootGrounder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ik/TwoBoneIk.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

namespace {
constexpr std::array kLegBones{HumanoidBones::Hips,     HumanoidBones::LeftUpperLeg,  HumanoidBones::LeftLowerLeg,
                               HumanoidBones::LeftFoot, HumanoidBones::RightUpperLeg, HumanoidBones::RightLowerLeg,
                               HumanoidBones::RightFoot};
}  // namespace

void FootGrounder::Start() { Bind(); }

bool FootGrounder::Bind() {
  if (bound_) return true;
  HumanoidBones::Bone missing = bones_.Bind(sceneObject(), kLegBones);
  if (missing != HumanoidBones::kCount) {
    WarnOnce("no skeleton (no bone '" + std::string(HumanoidBones::Name(missing)) +
             "' below it): the feet are not grounded");
    return false;
  }
  bound_ = true;
  return true;
}

// How far the ground under `foot` lies above (+) or below (-) the character's own height, within
// maxStep; 0 where there is no ground or no physics.
float FootGrounder::GroundOffset(const glm::vec3& foot, float rootHeight) const {
  PhysicsWorld* physics = PhysicsWorld::Of(engine());
  if (!physics) return 0;
  // A negative maxStep becomes 0, and so does NaN, because std::max keeps its first argument when
  // the comparison is false. This also keeps the clamp bounds below in order.
  const float step = std::max(0.0f, maxStep);
  // Only x and z come from the foot. With the character at height 1 and maxStep 0.4, the ray
  // starts at 1.4 and ends at 0.6.
  const glm::vec3 origin(foot.x, rootHeight + step, foot.z);
  RaycastHit hit;
  if (!physics->Raycast(origin, glm::vec3(0, -1, 0), 2 * step, LayerMask(static_cast<std::uint32_t>(groundLayers)),
                        hit))
    return 0;
  return std::clamp(hit.point.y - rootHeight, -step, step);
}

bool FootGrounder::SolvePose() {
  const float w = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
  if (w <= 0 || !Bind()) return false;
  const float rootHeight = transform().position().y;
  Transform& hips = *bones_[HumanoidBones::Hips];
  Transform& leftFoot = *bones_[HumanoidBones::LeftFoot];
  Transform& rightFoot = *bones_[HumanoidBones::RightFoot];
  // The weight scales the offset, not the finished pose: ground 0.3 above the character at weight
  // 0.5 raises the foot by 0.15.
  const float left = w * GroundOffset(leftFoot.position(), rootHeight);
  const float right = w * GroundOffset(rightFoot.position(), rootHeight);
  if (left == 0 && right == 0) return false;

  // The goals must be taken before the hips move, since lowering the hips carries the feet along
  // and would count the drop twice.
  const glm::vec3 leftGoal = leftFoot.position() + glm::vec3(0, left, 0);
  const glm::vec3 rightGoal = rightFoot.position() + glm::vec3(0, right, 0);
  // Only a drop moves the hips: offsets of -0.2 and 0.1 sink them by 0.2, while 0.1 and 0.3 leave
  // them in place and are met by the legs alone.
  const float sink = std::min(0.0f, std::min(left, right));
  Touch(hips);
  if (sink < 0) hips.SetPosition(hips.position() + glm::vec3(0, sink, 0));
  // Both legs get the character's forward axis as their bend hint.
  const glm::vec3 knees = transform().forward();
  Touch(*bones_[HumanoidBones::LeftUpperLeg]);
  Touch(*bones_[HumanoidBones::LeftLowerLeg]);
  SolveTwoBone(*bones_[HumanoidBones::LeftUpperLeg], *bones_[HumanoidBones::LeftLowerLeg], leftFoot, leftGoal, knees);
  Touch(*bones_[HumanoidBones::RightUpperLeg]);
  Touch(*bones_[HumanoidBones::RightLowerLeg]);
  SolveTwoBone(*bones_[HumanoidBones::RightUpperLeg], *bones_[HumanoidBones::RightLowerLeg], rightFoot, rightGoal,
               knees);
  return true;
}

void FootGrounder::Register(ComponentRegistry& registry) {
  registry.Add<FootGrounder>("FootGrounder")
      .Field("weight", &FootGrounder::weight)
      .Field("maxStep", &FootGrounder::maxStep)
      .Field("groundLayers", &FootGrounder::groundLayers);
}

}  // namespace engine
