#include "platform/ik/TwoBoneIk.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "platform/core/Transform.h"

namespace engine {

namespace {
constexpr float kEpsilon = 1e-5f;

// The shortest rotation taking direction `from` onto `to` (both non-zero).
glm::quat Between(const glm::vec3& from, const glm::vec3& to) {
  return glm::rotation(glm::normalize(from), glm::normalize(to));
}

// The part of `v` at right angles to unit `axis`, normalised; zero when `v` lies along it.
glm::vec3 Perpendicular(const glm::vec3& v, const glm::vec3& axis) {
  glm::vec3 p = v - glm::dot(v, axis) * axis;
  float len = glm::length(p);
  return len > kEpsilon ? p / len : glm::vec3(0.0f);
}
}  // namespace

bool SolveTwoBone(Transform& upper, Transform& lower, const Transform& end, const glm::vec3& target,
                  const glm::vec3& bendHint) {
  const glm::vec3 a = upper.position();
  const glm::vec3 b = lower.position();
  const glm::vec3 c = end.position();
  const float upperLength = glm::length(b - a);
  const float lowerLength = glm::length(c - b);
  const glm::vec3 toTarget = target - a;
  const float targetDistance = glm::length(toTarget);
  if (upperLength < kEpsilon || lowerLength < kEpsilon || targetDistance < kEpsilon) return false;
  if (!std::isfinite(targetDistance)) return false;
  const glm::vec3 u = toTarget / targetDistance;

  // The bend direction: where the joint sits off the root-to-end line now, else the hint.
  glm::vec3 bend{0.0f};
  if (glm::length(c - a) > kEpsilon) {
    const glm::vec3 line = glm::normalize(c - a);
    const glm::vec3 off = (b - a) - glm::dot(b - a, line) * line;
    if (glm::length(off) > 0.02f * upperLength) bend = Perpendicular(off, u);
  }
  if (glm::length(bend) < 0.5f) bend = Perpendicular(bendHint, u);
  if (glm::length(bend) < 0.5f) bend = Perpendicular(glm::vec3(0, 0, 1), u);
  if (glm::length(bend) < 0.5f) bend = Perpendicular(glm::vec3(1, 0, 0), u);

  // Law of cosines for the angle at the root; a target out of reach (or too close) is clamped.
  const float reach = upperLength + lowerLength;
  const float minReach = std::abs(upperLength - lowerLength) + kEpsilon;
  const float d = std::clamp(targetDistance, minReach, reach);
  float cosA = (upperLength * upperLength + d * d - lowerLength * lowerLength) / (2 * upperLength * d);
  cosA = std::clamp(cosA, -1.0f, 1.0f);
  const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
  const glm::vec3 joint = a + upperLength * (cosA * u + sinA * bend);

  upper.SetRotation(glm::normalize(Between(b - a, joint - a) * upper.rotation()));
  const glm::vec3 jointNow = lower.position();
  const glm::vec3 endNow = end.position();
  const glm::vec3 endGoal = a + u * d;
  if (glm::length(endNow - jointNow) > kEpsilon && glm::length(endGoal - jointNow) > kEpsilon)
    lower.SetRotation(glm::normalize(Between(endNow - jointNow, endGoal - jointNow) * lower.rotation()));
  return true;
}

}  // namespace engine
