/*
 * Stores a Rigidbody's settings and gathers its commands until physics takes them. Setters, forces
 * and moves only write members, so calling them does not touch the simulation directly. Enabling
 * and disabling attach the component to its engine's PhysicsWorld and detach it, if there is one.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  velocity_ = velocity;
  // The flag tells a velocity set to zero from none set, and makes velocity() prefer the stored
  // value over the kinematic body's.
  velocitySet_ = true;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
  angularVelocity_ = angularVelocity;
  angularVelocitySet_ = true;
}

// A velocity set on a kinematic body reads back until the next fixed step, which ignores it.
glm::vec3 Rigidbody::velocity() const {
  return kinematicBody_ && !velocitySet_ ? kinematicBody_->velocity() : velocity_;
}

glm::vec3 Rigidbody::angularVelocity() const {
  return kinematicBody_ && !angularVelocitySet_ ? kinematicBody_->angularVelocity() : angularVelocity_;
}

// Everything is summed as newtons or newton seconds. With mass 2, an Acceleration of 3 adds 6 to
// force_. The mass is read at the call, so changing it later does not rescale what is already
// stored.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: force_ += force; break;
    case ForceMode::Acceleration: force_ += force * mass.get(); break;
    case ForceMode::Impulse: impulse_ += force; break;
    case ForceMode::VelocityChange: impulse_ += force * mass.get(); break;
  }
}

void Rigidbody::MovePosition(const glm::vec3& position) { movePosition_ = position; }

// Normalized here so that callers may pass a quaternion of another length; a later call replaces a
// waiting one.
void Rigidbody::MoveRotation(const glm::quat& rotation) { moveRotation_ = glm::normalize(rotation); }

// Reads mass, drag and angularDrag only: PhysicsObject checks again only when one of them changes.
std::string Rigidbody::Problem() const {
  // The isfinite test is needed because NaN passes a plain `<= 0` check. Only the first problem
  // found is reported.
  if (!std::isfinite(mass) || mass <= 0) return fmt::format("mass must be positive, got {}", mass);
  if (!std::isfinite(drag) || drag < 0) return fmt::format("drag must not be negative, got {}", drag);
  if (!std::isfinite(angularDrag) || angularDrag < 0)
    return fmt::format("angularDrag must not be negative, got {}", angularDrag);
  return {};
}

// Colliders below count as moved by this body while it is enabled: their objects check again.
void Rigidbody::OnEnable() {
  // Counted even without a world.
  PhysicsSettings::Changed();
  if (PhysicsWorld* world = PhysicsWorld::Of(engine())) world->Attach(*this);
}

void Rigidbody::OnDisable() {
  PhysicsSettings::Changed();
  if (PhysicsWorld* world = PhysicsWorld::Of(engine())) world->Detach(*this);
}

void Rigidbody::Register(ComponentRegistry& registry) {
  // Velocities and waiting commands are left out; only settings are registered.
  registry.Add<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("freezePositionX", &Rigidbody::freezePositionX)
      .Field("freezePositionY", &Rigidbody::freezePositionY)
      .Field("freezePositionZ", &Rigidbody::freezePositionZ)
      .Field("freezeRotationX", &Rigidbody::freezeRotationX)
      .Field("freezeRotationY", &Rigidbody::freezeRotationY)
      .Field("freezeRotationZ", &Rigidbody::freezeRotationZ);
}

}  // namespace engine
