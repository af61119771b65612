#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Handle.h"
#include "platform/physics/ColliderShape.h"

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btCompoundShape;
class btRigidBody;

namespace engine {

class BulletWorld;
class Collider;
class SceneObject;

enum class BodyKind {
  Static,     // solid colliders without a Rigidbody; follows its transform
  Trigger,    // the trigger colliders of one object; follows its transform
  Kinematic,  // a kinematic Rigidbody: Bullet reads its transform each step
  Dynamic,    // a dynamic Rigidbody: Bullet writes its transform after each step
};

// One part of a body: a collider and its shape as built. A part's index in the body is its slot.
struct BodyPart {
  Handle<Collider> collider;
  ColliderShape shape;
  bool operator==(const BodyPart&) const = default;
};

// The settings of a dynamic body, taken from its Rigidbody.
struct BodySettings {
  float mass = 1.0f;         // kilograms
  float drag = 0.0f;         // 1/s
  float angularDrag = 0.0f;  // 1/s
  bool useGravity = true;
  glm::bvec3 freezePosition{false};
  glm::bvec3 freezeRotation{false};
  bool operator==(const BodySettings&) const = default;
};

// A world pose: metres and a unit rotation.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool operator==(const Pose&) const = default;
};

// One Bullet collision object made from colliders of one scene object: a compound shape whose
// child i is part i, and, for rigid kinds, a rigid body. It adds itself to the world when made and
// removes itself, and frees every Bullet object it made, when destroyed. Its motion state is the
// single place where Bullet poses and scene transforms meet.
class PhysicsBody {
 public:
  PhysicsBody(BulletWorld& world, SceneObject& object, BodyKind kind, std::vector<BodyPart> parts, bool hasRigidbody,
              int layer);
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  BodyKind kind() const { return kind_; }
  // Unique for the process: a rebuilt body has a new one, even at the same address.
  std::uint64_t serial() const { return serial_; }
  // True for every body of an object that has a Rigidbody, or an ancestor with one; triggers included.
  bool hasRigidbody() const { return hasRigidbody_; }
  int layer() const { return layer_; }
  SceneObject* object() const;
  HandleId objectId() const { return object_.id(); }
  const std::vector<BodyPart>& parts() const { return parts_; }
  // The collider of a part while it lives, else nullptr.
  Collider* collider(int slot) const;
  btCollisionObject& bullet() { return *collisionObject_; }

  // Static, trigger and kinematic bodies: takes the transform's pose if it moved since last taken.
  // True when it did.
  bool FollowScene();
  // True when the transform no longer has the pose last exchanged with Bullet.
  bool SceneMoved() const;
  // Dynamic bodies: takes the transform's pose, keeping the velocities.
  void Teleport();

  // Dynamic bodies; cheap when nothing changed.
  void Apply(const BodySettings& settings, const glm::vec3& worldGravity, float fixedDelta);
  glm::vec3 velocity() const;
  glm::vec3 angularVelocity() const;
  void SetVelocity(const glm::vec3& velocity);                // frozen axes dropped
  void SetAngularVelocity(const glm::vec3& angularVelocity);  // frozen axes dropped
  void AddForce(const glm::vec3& force);                      // newtons, for the next step
  void AddImpulse(const glm::vec3& impulse);                  // newton seconds
  // Around a step: frozen position axes keep the value they have before it.
  void BeginStep();
  void EndStep();

  // How far a trigger or kinematic body may move from where its box in the broad phase was last
  // made before it needs a new one: that box is the shapes' box grown by this much on every side,
  // and, for a moving kinematic body, by as far as it goes in kLookAhead along its motion.
  static constexpr float kBoundsSlack = 0.1f;  // metres
  static constexpr float kLookAhead = 1.0f;    // seconds

  // Called by the world as it steps, for the bodies that asked (their shapes may have left their
  // box as they moved; a body whose box holds is kept in the broad phase as it follows its
  // transform): gives the broad phase a new box around the body's shapes, grown as above.
  void UpdateBounds(btCollisionWorld& world);
  // Called by the world as it steps, for the kinematic bodies that asked (they moved, or moved in
  // the step before): keeps the pose taken since the last step as the step's end, the one before
  // as its start. The velocities between them are worked out when first asked for (velocity(),
  // a new box, the solver). True when it must be visited again in the next step (it moved in this one).
  bool SaveKinematicState(float seconds);
  // Kinematic bodies: hands Bullet the velocities of the last save, for its solver.
  void GiveKinematicVelocities();

 private:
  friend class BulletWorld;  // keeps the slots below
  class MotionState;
  glm::vec3 Inertia(float mass) const;
  // Kinematic bodies: the velocities of the last save, if not worked out yet.
  void WorkOutKinematicVelocities() const;
  // True when some part of the shapes may have left the box the broad phase has for them.
  bool OutgrewBounds() const;

  Handle<SceneObject> object_;
  std::uint64_t serial_;
  BodyKind kind_;
  bool hasRigidbody_;
  int layer_;
  std::vector<BodyPart> parts_;
  BulletWorld& world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;  // child i is part i
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<MotionState> motion_;
  std::unique_ptr<btCollisionObject> collisionObject_;  // a btRigidBody for the rigid kinds
  btRigidBody* rigid_ = nullptr;                        // collisionObject_ as a rigid body, or null
  std::optional<BodySettings> applied_;
  glm::vec3 appliedGravity_{0.0f};
  float appliedDelta_ = 0;
  float reach_ = 0;  // metres: no point of the shapes lies further from the body's origin
  glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // the rotation Bullet's world transform was made from
  Pose boundsPose_;                                  // the pose the broad phase's box was made for
  glm::vec3 roomBelow_{0.0f}, roomAbove_{0.0f};      // how far that box reaches past the shapes on each side
  bool boundsOutgrown_ = false;                      // the shapes may have left that box since
  int boundsSlot_ = -1;                              // place in the world's list of bodies asking for a new box, or -1
  int kinematicSlot_ = -1;                           // place in the world's list of kinematic bodies to save, or -1
  bool kinematicMoved_ = false;                      // took a new pose since the last kinematic save
  bool kinematicMoving_ = false;                     // the last kinematic save found it moving
  Pose savedPose_;                                   // the pose of the last kinematic save (at first: the body's first)
  Pose startPose_;                                   // the pose of the save before it
  float savedSeconds_ = 0;                           // the step of the last save
  bool poseSaved_ = false;
  bool firstSave_ = true;                // the last save was the first: Bullet's own formula
  mutable bool velocitiesOwed_ = false;  // the last save's velocities are not worked out yet
  mutable glm::vec3 kinematicVelocity_{0.0f}, kinematicAngularVelocity_{0.0f};
  glm::vec3 givenVelocity_{0.0f}, givenAngularVelocity_{0.0f};  // what Bullet has
};

}  // namespace engine
