/*
 * Turns a chain of bones towards a target in one pass from the spine up. SolvePose measures where
 * the head looks now, caps the direction to the target with LimitCone, closes part of the gap with
 * one bone, then measures again for the next. Bind has to find the skeleton first: Start tries it,
 * and a solve that has a weight and a target tries again until it succeeds.
 */
#include "platform/ik/LookAtIK.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtx/quaternion.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace engine {

namespace {
constexpr std::array kRequired{HumanoidBones::Spine, HumanoidBones::Chest, HumanoidBones::Head};
constexpr float kEpsilon = 1e-5f;

// NaN is tested first because std::clamp would pass it through.
float Clamp01(float w) { return std::isnan(w) ? 0.0f : std::clamp(w, 0.0f, 1.0f); }

// `dir` turned back towards unit `axis` so that it lies within `maxDegrees` of it.
glm::vec3 LimitCone(const glm::vec3& dir, const glm::vec3& axis, float maxDegrees) {
  const float maxRadians = glm::radians(std::clamp(maxDegrees, 0.0f, 180.0f));
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
  const float angle = std::acos(std::clamp(glm::dot(dir, axis), -1.0f, 1.0f));
  if (angle <= maxRadians) return dir;
  glm::vec3 pivot = glm::cross(axis, dir);
  if (glm::length(pivot) < kEpsilon) pivot = glm::cross(axis, glm::vec3(0, 1, 0));  // straight behind
  if (glm::length(pivot) < kEpsilon) pivot = glm::vec3(1, 0, 0);
  return glm::angleAxis(maxRadians, glm::normalize(pivot)) * axis;
}
}  // namespace

void LookAtIK::Start() { Bind(); }

bool LookAtIK::Bind() {
  if (bound_) return true;
  HumanoidBones::Bone missing = bones_.Bind(sceneObject(), kRequired);
  if (missing != HumanoidBones::kCount) {
    WarnOnce("no skeleton (no bone '" + std::string(HumanoidBones::Name(missing)) +
             "' below it): the head does not turn");
    return false;
  }
  std::array neck{HumanoidBones::Neck};
  bones_.Bind(sceneObject(), neck);  // optional
  // Kept in the head's own space, so that the head's rotation at any later time turns it into the
  // direction the head looks in.
  headForwardLocal_ = glm::normalize(glm::inverse(bones_[HumanoidBones::Head]->rotation()) * transform().forward());
  bound_ = true;
  return true;
}

void LookAtIK::SetWeight(float w) { weight = Clamp01(w); }

bool LookAtIK::SolvePose() {
  const float w = Clamp01(weight);
  SceneObject* goal = target.Get();
  if (w <= 0 || !goal || !Bind()) return false;
  Transform& head = *bones_[HumanoidBones::Head];
  const glm::vec3 forward = transform().forward();
  const glm::vec3 goalPosition = goal->transform().position();
  // One NaN or infinite component makes the sum non-finite, so a single test covers all three.
  if (!std::isfinite(goalPosition.x + goalPosition.y + goalPosition.z)) return false;

  const float body = Clamp01(bodyWeight);
  // Each bone takes this share of the turn still left when its turn comes.
  struct Step {
    HumanoidBones::Bone bone;
    float share;
  };
  // At full weight and a body weight of 0.4 the spine takes 0.16 of the turn, the chest 0.24 /
  // 0.84 of the 0.84 left, which is 0.24, and neck and head 0.3 each. Without a neck the head's
  // share of 1 takes the whole rest.
  const Step steps[] = {{HumanoidBones::Spine, body * 0.4f},
                        {HumanoidBones::Chest, body * 0.6f / std::max(kEpsilon, 1 - body * 0.4f)},
                        {HumanoidBones::Neck, 0.5f},
                        {HumanoidBones::Head, 1.0f}};
  bool wrote = false;
  for (const Step& step : steps) {
    Transform* bone = bones_[step.bone];
    if (!bone || step.share <= 0) continue;
    // Measured afresh for each bone, since turning the spine or chest also moves the head.
    const glm::vec3 toGoal = goalPosition - head.position();
    if (glm::length(toGoal) < kEpsilon) break;
    const glm::vec3 wanted = LimitCone(glm::normalize(toGoal), forward, clampAngle);
    const glm::vec3 looking = glm::normalize(head.rotation() * headForwardLocal_);
    const glm::quat turn =
        glm::slerp(glm::quat(1, 0, 0, 0), glm::rotation(looking, wanted), std::min(1.0f, step.share) * w);
    Touch(*bone);
    bone->SetRotation(glm::normalize(turn * bone->rotation()));
    wrote = true;
  }
  return wrote;
}

void LookAtIK::Register(ComponentRegistry& registry) {
  registry.Add<LookAtIK>("LookAtIK")
      .Field("target", &LookAtIK::target)
      .Field("weight", &LookAtIK::weight)
      .Field("bodyWeight", &LookAtIK::bodyWeight)
      .Field("clampAngle", &LookAtIK::clampAngle)
      .Operation("SetWeight", &LookAtIK::SetWeight)
      .Operation("SetTarget", &LookAtIK::SetTarget);
}

}  // namespace engine
