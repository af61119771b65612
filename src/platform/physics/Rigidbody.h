#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsSetting.h"

namespace engine {

class ComponentRegistry;
class PhysicsBody;

// How AddForce reads its vector.
enum class ForceMode {
  Force,           // newtons, applied over the next fixed step
  Acceleration,    // metres per second squared over the next fixed step, whatever the mass
  Impulse,         // newton seconds, applied at once at the next fixed step
  VelocityChange,  // metres per second, added at once at the next fixed step, whatever the mass
};

// Makes its object's solid colliders one body that physics moves. Dynamic bodies fall, collide and
// write their pose back to the transform after each fixed step; kinematic bodies (isKinematic)
// follow their transform, push dynamic bodies and set off triggers. Commands (velocity, forces,
// MovePosition) take effect at the next fixed step; velocity() reads the value after the last one.
// Colliders on child objects are not part of the body.
class Rigidbody : public Component {
 public:
  PhysicsSetting<float> mass = 1.0f;          // kilograms; must be positive
  PhysicsSetting<float> drag = 0.0f;          // 1/s: each fixed step the velocity shrinks by 1 / (1 + drag * dt)
  PhysicsSetting<float> angularDrag = 0.05f;  // 1/s, the same for the angular velocity
  bool useGravity = true;
  PhysicsSetting<bool> isKinematic = false;
  // World axes along which the body does not move, and about which it does not turn.
  bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
  bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

  // Metres per second, world axes.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  // Radians per second about the world axes.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& angularVelocity);

  // Through the centre of the body; ignored while kinematic.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Kinematic: moves the transform there at the next fixed step, so physics sees the motion and
  // computes the body's velocity from it. Dynamic: puts the body there, keeping its velocity.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  glm::bvec3 freezePosition() const { return {freezePositionX, freezePositionY, freezePositionZ}; }
  glm::bvec3 freezeRotation() const { return {freezeRotationX, freezeRotationY, freezeRotationZ}; }
  // Why the settings cannot make a body ("mass must be positive, got 0"), or "" when they can.
  std::string Problem() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Register(ComponentRegistry& registry);

 private:
  friend class PhysicsObject;
  // While physics moves this Rigidbody as a kinematic body, that body: its velocities are worked
  // out when read. PhysicsObject sets it, and puts the last ones into velocity_ when the body goes.
  const PhysicsBody* kinematicBody_ = nullptr;
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  bool velocitySet_ = false;
  bool angularVelocitySet_ = false;
  // Accumulated until the next fixed step.
  glm::vec3 force_{0.0f};    // newtons
  glm::vec3 impulse_{0.0f};  // newton seconds
  std::optional<glm::vec3> movePosition_;
  std::optional<glm::quat> moveRotation_;
};

}  // namespace engine
