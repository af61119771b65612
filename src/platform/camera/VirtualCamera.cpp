/*
 * Computes a following or fixed shot: the offset gives a position, damping eases towards it, the
 * collider may pull it in, and aiming comes last because it measures from the final position. An
 * empty handle skips its half, leaving that part of the transform alone.
 */
#include "platform/camera/VirtualCamera.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"

namespace engine::camera {

namespace {
// Rotation about world up that matches the heading of `t`'s forward (identity when it points up).
glm::quat Heading(const Transform& t) {
  glm::vec3 f = t.forward();
  if (f.x * f.x + f.z * f.z < 1e-8f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // Forward +z gives 0 and +x gives 90 degrees. Pitch is dropped, so the offset stays level when
  // the target tilts.
  return glm::angleAxis(std::atan2(f.x, f.z), glm::vec3(0.0f, 1.0f, 0.0f));
}
}  // namespace

void VirtualCamera::ComputePose(float seconds, bool snap) {
  SceneObject* target = follow.Get();
  SceneObject* aim = lookAt.Get();
  if (target) {
    glm::vec3 base = target->transform().position();
    glm::vec3 desired = base + (offsetInTargetHeading ? Heading(target->transform()) * followOffset : followOffset);
    glm::vec3 position = desired;
    // With damping 1, a 0.1 s frame closes about 26% of the gap.
    if (!snap && damping > 0.0f && seconds > 0.0f)
      position = glm::mix(transform().position(), desired, 1.0f - std::exp(-seconds * 3.0f / damping));
    glm::vec3 pivot = aim ? aim->transform().position() + lookAtOffset : base;
    transform().SetPosition(Collide(pivot, position, seconds, snap));
  }
  if (aim) Aim(aim->transform().position() + lookAtOffset);
}

void VirtualCamera::Register(ComponentRegistry& registry) {
  registry.Add<VirtualCamera>("VirtualCamera")
      .Base<VirtualCameraBase>()
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("offsetInTargetHeading", &VirtualCamera::offsetInTargetHeading)
      .Field("damping", &VirtualCamera::damping)
      .Field("lookAtOffset", &VirtualCamera::lookAtOffset);
}

}  // namespace engine::camera
