/*
 * Places the camera behind its target in three stages: a damped heading, a damped place derived
 * from it, and a ray cast that pulls the place in front of walls. heading_ and trail_ carry the
 * damping from one ComputePose call to the next, while the effect of walls is worked out afresh.
 * SetTarget only stores handles; ComputePose notices a new target by its id.
 */
#include "platform/vehicles/VehicleFollowCamera.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine::vehicles {

namespace {
constexpr float kClosest = 0.5f;  // metres: nearer to the look point than this, walls or not, it does not come

// The fraction of the way to close in one step of `seconds` at `rate` per second; 1 for rate 0.
float Blend(float rate, float seconds) { return rate > 0 ? 1.0f - std::exp(-rate * seconds) : 1.0f; }

// Brings an angle into -pi..pi: 6.11 (350°) becomes -0.17 (-10°).
float WrapAngle(float radians) { return std::remainder(radians, glm::two_pi<float>()); }
}  // namespace

void VehicleFollowCamera::SetTarget(SceneObject* object) {
  follow = Handle<SceneObject>(object);
  lookAt = Handle<SceneObject>(object);
}

void VehicleFollowCamera::ComputePose(float seconds, bool snap) {
  SceneObject* followed = follow.Get();
  if (!followed) {
    WarnOnce("no target; it stays where it is");
    return;
  }
  snap = snap || followed->handleId() != placedFor_;
  placedFor_ = followed->handleId();
  const Transform& t = followed->transform();
  glm::vec3 forward = t.forward();
  float targetHeading = std::atan2(forward.x, forward.z);
  if (glm::length(glm::vec2(forward.x, forward.z)) < 1e-3f) targetHeading = heading_;  // nose straight up or down
  if (snap) {
    heading_ = targetHeading;
  } else {
    // From 170° to -170° the raw difference is -340°; wrapped it is +20°, so the camera swings the
    // short way. The outer wrap keeps heading_ in range.
    heading_ = WrapAngle(heading_ + WrapAngle(targetHeading - heading_) * Blend(rotationDamping, seconds));
  }
  glm::vec3 look = t.position() + glm::vec3(0, lookHeight, 0);
  glm::vec3 behind(-std::sin(heading_), 0, -std::cos(heading_));
  desired_ = t.position() + behind * distance + glm::vec3(0, height, 0);
  trail_ = snap ? desired_ : glm::mix(trail_, desired_, Blend(positionDamping, seconds));

  glm::vec3 place = trail_;
  glm::vec3 out = place - look;
  float reach = glm::length(out);
  if (PhysicsWorld* world = PhysicsWorld::Of(engine()); world && reach > kClosest) {
    glm::vec3 direction = out / reach;
    auto accept = [&](const PhysicsBody& body) {
      if (body.kind() == BodyKind::Trigger || !LayerMask::DefaultQuery().Contains(body.layer())) return false;
      SceneObject* hit = body.object();
      return hit && hit != followed && !hit->IsDescendantOf(*followed);
    };
    BulletWorld::RayHit hit;
    // The ray runs collisionRadius past the camera, so a wall just behind it counts too. With
    // reach 6 and radius 0.3, a hit at half of 6.3 m leaves 2.85 m.
    if (world->bulletWorld().Raycast(look, look + direction * (reach + collisionRadius), accept, hit)) {
      float clear = hit.fraction * (reach + collisionRadius) - collisionRadius;
      // clear is negative for a wall nearer than collisionRadius; the lower bound keeps the camera
      // from passing the look point.
      if (clear < reach) place = look + direction * std::max(clear, kClosest);
    }
  }
  // trail_ is left as it was, so the camera is back on it as soon as the way is free.
  transform().SetPosition(place);
  Aim(look);
}

void VehicleFollowCamera::Register(ComponentRegistry& registry) {
  registry.Add<VehicleFollowCamera>("VehicleFollowCamera")
      .Base<camera::VirtualCameraBase>()
      .Field("distance", &VehicleFollowCamera::distance)
      .Field("height", &VehicleFollowCamera::height)
      .Field("lookHeight", &VehicleFollowCamera::lookHeight)
      .Field("positionDamping", &VehicleFollowCamera::positionDamping)
      .Field("rotationDamping", &VehicleFollowCamera::rotationDamping)
      .Field("collisionRadius", &VehicleFollowCamera::collisionRadius)
      .Operation("SetTarget", &VehicleFollowCamera::SetTarget);
}

}  // namespace engine::vehicles
