#include "platform/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include <LinearMath/btTransformUtil.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MovingBroadphase.h"

namespace engine {

namespace {

std::uint64_t lastSerial = 0;

constexpr float kBoxMargin = 0.04f;  // Bullet's default, metres; smaller boxes get a smaller one

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
  switch (shape.kind) {
    case ShapeKind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBullet(shape.halfExtents));
      float smallest = std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
      box->setMargin(std::min(kBoxMargin, 0.5f * smallest));
      return box;
    }
    case ShapeKind::Sphere: return std::make_unique<btSphereShape>(shape.radius);
    case ShapeKind::Capsule: {
      float cylinder = shape.height - 2 * shape.radius;  // between the centres of the caps
      if (cylinder <= 0) return std::make_unique<btSphereShape>(shape.radius);
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, cylinder);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, cylinder);
      return std::make_unique<btCapsuleShape>(shape.radius, cylinder);
    }
  }
  return std::make_unique<btSphereShape>(shape.radius);
}

// Bullet damping is the fraction of velocity lost per second; this loses 1 / (1 + drag * dt) per step.
float Damping(float drag, float fixedDelta) {
  if (drag <= 0 || fixedDelta <= 0) return 0;
  // Bullet scales velocity by (1 - damping)^dt, so the wanted 1 / (1 + drag * dt) is solved for
  // damping. Drag 1 at dt 0.02 gives about 0.63, and 0.37^0.02 is about 0.98, which is 1 / 1.02.
  return std::clamp(1.0f - std::pow(1.0f + drag * fixedDelta, -1.0f / fixedDelta), 0.0f, 1.0f);
}

btVector3 Factor(const glm::bvec3& frozen) {
  return btVector3(frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f);
}

glm::vec3 DropFrozen(glm::vec3 v, const glm::bvec3& frozen) {
  for (int i = 0; i < 3; ++i)
    if (frozen[i]) v[i] = 0;
  return v;
}

}  // namespace

// Reads and writes the scene object's world pose for Bullet. Bullet calls getWorldTransform for
// kinematic bodies each step and setWorldTransform for moving dynamic bodies after each step; the
// other kinds use it to read their transform.
class PhysicsBody::MotionState : public btMotionState {
 public:
  explicit MotionState(SceneObject& object) : object_(&object) { MarkSynced(); }

  Pose ScenePose() const {
    SceneObject* object = object_.Get();
    if (!object) return synced_;
    const Transform& transform = object->transform();
    // At the top of the scene the world pose is the local one (walkers and most bodies).
    if (!object->parent()) return {transform.localPosition, transform.localRotation};
    return {transform.position(), transform.rotation()};
  }
  bool SceneMoved() const { return ScenePose() != synced_; }
  void MarkSynced() { synced_ = ScenePose(); }
  // Frozen axes keep `anchor` when Bullet writes a pose.
  void Hold(const glm::bvec3& axes, const glm::vec3& anchor) {
    held_ = axes;
    anchor_ = anchor;
  }

  // The pose last taken: bodies take their transform's pose before Bullet reads it.
  void getWorldTransform(btTransform& pose) const override { pose = ToBullet(synced_.position, synced_.rotation); }
  const Pose& synced() const { return synced_; }
  // Takes the transform's pose; true when it differs from the one last exchanged.
  bool Take() {
    Pose scene = ScenePose();
    if (scene == synced_) return false;
    synced_ = scene;
    return true;
  }

  void setWorldTransform(const btTransform& pose) override {
    SceneObject* object = object_.Get();
    if (!object) return;
    glm::vec3 position = ToGlm(pose.getOrigin());
    for (int i = 0; i < 3; ++i)
      if (held_[i]) position[i] = anchor_[i];
    object->transform().SetPosition(position);
    object->transform().SetRotation(ToGlm(pose.getRotation()));
    // Without this, SceneMoved would take Bullet's own write for a move by the game and cause a
    // Teleport.
    MarkSynced();
  }

 private:
  Handle<SceneObject> object_;
  Pose synced_;  // the pose last exchanged with Bullet, as the transform reads it back
  glm::bvec3 held_{false};
  glm::vec3 anchor_{0.0f};
};

PhysicsBody::PhysicsBody(BulletWorld& world, SceneObject& object, BodyKind kind, std::vector<BodyPart> parts,
                         bool hasRigidbody, int layer)
    : object_(&object),
      serial_(++lastSerial),
      kind_(kind),
      hasRigidbody_(hasRigidbody),
      layer_(layer),
      parts_(std::move(parts)),
      world_(world),
      compound_(std::make_unique<btCompoundShape>()),
      motion_(std::make_unique<MotionState>(object)) {
  for (std::size_t slot = 0; slot < parts_.size(); ++slot) {
    auto shape = MakeShape(parts_[slot].shape);
    shape->setUserIndex(static_cast<int>(slot));
    btTransform offset;
    offset.setIdentity();
    offset.setOrigin(ToBullet(parts_[slot].shape.center));
    compound_->addChildShape(offset, shape.get());
    shapes_.push_back(std::move(shape));
  }

  if (kind_ == BodyKind::Kinematic || kind_ == BodyKind::Dynamic) {
    float mass = kind_ == BodyKind::Dynamic ? 1.0f : 0.0f;  // Apply sets the real mass
    btRigidBody::btRigidBodyConstructionInfo info(mass, motion_.get(), compound_.get(), ToBullet(Inertia(mass)));
    auto body = std::make_unique<btRigidBody>(info);
    if (kind_ == BodyKind::Kinematic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
      savedPose_ = motion_->synced();  // Bullet's first save starts from where the body was made
    }
    rigid_ = body.get();
    collisionObject_ = std::move(body);
  } else {
    collisionObject_ = std::make_unique<btCollisionObject>();
    collisionObject_->setCollisionShape(compound_.get());
    Pose pose = motion_->ScenePose();
    collisionObject_->setWorldTransform(ToBullet(pose.position, pose.rotation));
    if (kind_ == BodyKind::Trigger)
      collisionObject_->setCollisionFlags(collisionObject_->getCollisionFlags() |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  collisionObject_->setUserPointer(this);
  worldRotation_ = motion_->synced().rotation;  // what the world transform's basis was made from
  for (int child = 0; child < compound_->getNumChildShapes(); ++child) {
    btVector3 center;
    btScalar radius;
    compound_->getChildShape(child)->getBoundingSphere(center, radius);
    btVector3 offset = compound_->getChildTransform(child).getOrigin() + center;
    reach_ = std::max(reach_, offset.length() + radius);
  }
  if (kind_ == BodyKind::Dynamic) world_.DynamicBodyAdded();
  if (rigid_) {
    world_.bullet().addRigidBody(rigid_);
  } else {
    world_.bullet().addCollisionObject(collisionObject_.get());
  }
  if (kind_ != BodyKind::Dynamic) {
    boundsOutgrown_ = true;
    UpdateBounds(world_.bullet());
  }
}

PhysicsBody::~PhysicsBody() {
  if (kind_ == BodyKind::Dynamic) world_.DynamicBodyRemoved();
  world_.Forget(*this);
  world_.bullet().removeCollisionObject(collisionObject_.get());
}

SceneObject* PhysicsBody::object() const { return object_.Get(); }

Collider* PhysicsBody::collider(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(parts_.size())) return nullptr;
  return parts_[slot].collider.Get();
}

bool PhysicsBody::FollowScene() {
  if (kind_ == BodyKind::Dynamic || !motion_->Take()) return false;
  const Pose& pose = motion_->synced();
  if (pose.rotation == worldRotation_) {
    // Walkers mostly keep their facing: the basis made from it last time is still right.
    // Set in place, and handed back as itself so that Bullet counts the change as it counts any.
    btTransform& moved = collisionObject_->getWorldTransform();
    moved.setOrigin(btVector3(pose.position.x, pose.position.y, pose.position.z));
    collisionObject_->setWorldTransform(moved);
  } else {
    collisionObject_->setWorldTransform(ToBullet(pose.position, pose.rotation));
    worldRotation_ = pose.rotation;
  }
  boundsOutgrown_ = boundsOutgrown_ || OutgrewBounds();
  if (boundsOutgrown_) {
    world_.AskForBounds(*this);  // a new box in the step's pass
  } else {
    // The same box, at once: Bullet's step and the query refresh after it are in the same stage
    // of the broad phase as this.
    world_.broadphase().Keep(collisionObject_->getBroadphaseHandle(), world_.bullet().getDispatcher(),
                             world_.pairsPossible());
  }
  if (kind_ == BodyKind::Kinematic) {
    kinematicMoved_ = true;
    world_.AskForKinematicSave(*this);
  }
  return true;
}

bool PhysicsBody::OutgrewBounds() const {
  // A turn by an angle a moves no point at distance r from the origin by more than 2 r sin(a / 2),
  // and sin(a / 2) is the length of the turn's vector part. The shapes still fit while, on each
  // axis, the move plus that stays within the room left on that side.
  const Pose& pose = motion_->synced();
  glm::vec3 moved = pose.position - boundsPose_.position;
  float turned = 0.0f;  // no turn since the box was made (a walker that keeps its facing)
  if (pose.rotation != boundsPose_.rotation) {
    float cosHalf = glm::dot(pose.rotation, boundsPose_.rotation);
    turned = 2.0f * std::sqrt(std::max(0.0f, 1.0f - cosHalf * cosHalf)) * reach_;
  }
  for (int i = 0; i < 3; ++i)
    if (!(moved[i] + turned <= roomAbove_[i] && turned - moved[i] <= roomBelow_[i])) return true;  // NaN too
  return false;
}

void PhysicsBody::UpdateBounds(btCollisionWorld& world) {
  btBroadphaseProxy* proxy = collisionObject_->getBroadphaseHandle();
  boundsOutgrown_ = false;
  btVector3 min, max;
  compound_->getAabb(collisionObject_->getWorldTransform(), min, max);
  // Room around the shapes: none for static colliders, which seldom move (a car along a kerb then
  // meets them no earlier than before); a little on every side for the others, and for a moving
  // kinematic body as far ahead as it goes in kLookAhead seconds. Bullet's contact breaking
  // threshold comes on top, as on its own boxes.
  glm::vec3 below(0.0f), above(0.0f);
  if (kind_ != BodyKind::Static) {
    glm::vec3 ahead = velocity() * kLookAhead;
    below = glm::vec3(kBoundsSlack) + glm::max(-ahead, glm::vec3(0.0f));
    above = glm::vec3(kBoundsSlack) + glm::max(ahead, glm::vec3(0.0f));
  }
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  world_.broadphase().Move(proxy, min - threshold - ToBullet(below), max + threshold + ToBullet(above),
                           world.getDispatcher(), world_.pairsPossible());
  boundsPose_ = motion_->synced();
  roomBelow_ = below;
  roomAbove_ = above;
}

bool PhysicsBody::SceneMoved() const { return motion_->SceneMoved(); }

void PhysicsBody::Teleport() {
  if (kind_ != BodyKind::Dynamic) return;
  Pose pose = motion_->ScenePose();
  rigid_->setCenterOfMassTransform(ToBullet(pose.position, pose.rotation));
  rigid_->activate(true);
  motion_->MarkSynced();
}

glm::vec3 PhysicsBody::Inertia(float mass) const {
  if (mass <= 0 || parts_.empty()) return glm::vec3(0.0f);
  if (parts_.size() > 1) {
    btVector3 inertia;
    compound_->calculateLocalInertia(mass, inertia);
    return ToGlm(inertia);
  }
  btVector3 own;
  // A single part gets its shape's own inertia, since a compound estimates from its bounding box.
  shapes_.front()->calculateLocalInertia(mass, own);
  glm::vec3 d = parts_.front().shape.center;  // parallel axes: the part sits off the body's origin
  // At mass 2 and offset (0, 3, 0) this adds (18, 0, 18).
  return ToGlm(own) + mass * glm::vec3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
}

void PhysicsBody::Apply(const BodySettings& settings, const glm::vec3& worldGravity, float fixedDelta) {
  if (kind_ != BodyKind::Dynamic) return;
  if (applied_ && *applied_ == settings && appliedGravity_ == worldGravity && appliedDelta_ == fixedDelta) return;
  rigid_->setMassProps(settings.mass, ToBullet(Inertia(settings.mass)));
  // setMassProps sets the local inertia; this rebuilds the world-space tensor from it.
  rigid_->updateInertiaTensor();
  rigid_->setDamping(Damping(settings.drag, fixedDelta), Damping(settings.angularDrag, fixedDelta));
  if (settings.useGravity) {
    rigid_->setFlags(rigid_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rigid_->setGravity(ToBullet(worldGravity));
  } else {
    // The flag keeps a later gravity change on the world from reaching this body.
    rigid_->setFlags(rigid_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid_->setGravity(btVector3(0, 0, 0));
  }
  rigid_->setLinearFactor(Factor(settings.freezePosition));
  rigid_->setAngularFactor(Factor(settings.freezeRotation));
  // The factors block new changes along frozen axes but leave the old velocity, so it is cut here:
  // (1, -3, 0) with y frozen becomes (1, 0, 0).
  rigid_->setLinearVelocity(ToBullet(DropFrozen(ToGlm(rigid_->getLinearVelocity()), settings.freezePosition)));
  rigid_->setAngularVelocity(ToBullet(DropFrozen(ToGlm(rigid_->getAngularVelocity()), settings.freezeRotation)));
  rigid_->activate(true);
  applied_ = settings;
  appliedGravity_ = worldGravity;
  appliedDelta_ = fixedDelta;
}

// A kinematic body's velocities are those between the poses of its last save.
glm::vec3 PhysicsBody::velocity() const {
  if (kind_ == BodyKind::Kinematic) {
    WorkOutKinematicVelocities();
    return kinematicVelocity_;
  }
  return rigid_ ? ToGlm(rigid_->getLinearVelocity()) : glm::vec3(0.0f);
}

glm::vec3 PhysicsBody::angularVelocity() const {
  if (kind_ == BodyKind::Kinematic) {
    WorkOutKinematicVelocities();
    return kinematicAngularVelocity_;
  }
  return rigid_ ? ToGlm(rigid_->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsBody::SetVelocity(const glm::vec3& velocity) {
  if (kind_ != BodyKind::Dynamic) return;
  rigid_->setLinearVelocity(ToBullet(DropFrozen(velocity, applied_ ? applied_->freezePosition : glm::bvec3(false))));
  rigid_->activate(true);
}

void PhysicsBody::SetAngularVelocity(const glm::vec3& angularVelocity) {
  if (kind_ != BodyKind::Dynamic) return;
  rigid_->setAngularVelocity(
      ToBullet(DropFrozen(angularVelocity, applied_ ? applied_->freezeRotation : glm::bvec3(false))));
  rigid_->activate(true);
}

void PhysicsBody::AddForce(const glm::vec3& force) {
  if (kind_ != BodyKind::Dynamic) return;
  rigid_->applyCentralForce(ToBullet(force));
  rigid_->activate(true);
}

void PhysicsBody::AddImpulse(const glm::vec3& impulse) {
  if (kind_ != BodyKind::Dynamic) return;
  // The velocity changes at once by impulse / mass: 10 on 2 kg adds 5 m/s.
  rigid_->applyCentralImpulse(ToBullet(impulse));
  rigid_->activate(true);
}

void PhysicsBody::BeginStep() {
  if (kind_ != BodyKind::Dynamic) return;
  motion_->Hold(applied_ ? applied_->freezePosition : glm::bvec3(false),
                ToGlm(rigid_->getWorldTransform().getOrigin()));
}

void PhysicsBody::EndStep() {
  if (kind_ != BodyKind::Dynamic || !applied_ || !glm::any(applied_->freezePosition)) return;
  // The scene already has the anchored axes, but Bullet's own transform may not; without this
  // write the two would drift apart.
  btTransform pose = rigid_->getWorldTransform();
  btVector3 origin = pose.getOrigin();
  Pose scene = motion_->ScenePose();  // the motion state kept the frozen axes
  for (int i = 0; i < 3; ++i)
    if (applied_->freezePosition[i]) origin[i] = scene.position[i];
  pose.setOrigin(origin);
  rigid_->setWorldTransform(pose);
  // Bullet hands this transform to the motion state, so it needs the same correction.
  rigid_->setInterpolationWorldTransform(pose);
}

namespace {

// What Bullet's own kinematic save computes, from the rotations at hand: Bullet turns both into
// matrices, divides one by the other and takes the turn back out as a quaternion. False for turns
// of more than about 106 degrees in a step, whose sign Bullet's conversion picks its own way.
bool TurnVelocities(const Pose& from, const Pose& to, float seconds, glm::vec3& linear, glm::vec3& angular) {
  angular = glm::vec3(0.0f);
  if (to.rotation != from.rotation) {
    // Transforms keep unit rotations, so the turn mostly is of unit length already.
    glm::quat turn = to.rotation * glm::conjugate(from.rotation);
    if (float norm2 = glm::dot(turn, turn); std::abs(norm2 - 1.0f) > 1e-4f) turn = turn / std::sqrt(norm2);
    if (std::abs(turn.w) <= 0.6f) return false;
    if (turn.w < 0) turn = -turn;
    glm::vec3 axis(turn.x, turn.y, turn.z);  // sin(angle / 2) long
    float length2 = glm::dot(axis, axis);
    if (length2 < 0.0025f) {
      // A turn of under about 6 degrees, as walkers make: the angle over the axis' length is
      // 2 asin(l) / l = 2 (1 + l^2 / 6 + 3 l^4 / 40 + ...), the rest below a float's precision.
      angular = axis * (2.0f * (1.0f + length2 * (1.0f / 6.0f + length2 * (3.0f / 40.0f))) / seconds);
    } else {
      float angle = 2.0f * std::acos(std::min(turn.w, 1.0f));
      angular = axis / std::sqrt(length2) * (angle / seconds);
    }
  }
  // Bullet's own formula for the linear velocity.
  linear = (to.position - from.position) / seconds;
  return true;
}

}  // namespace

void PhysicsBody::WorkOutKinematicVelocities() const {
  if (!velocitiesOwed_) return;
  velocitiesOwed_ = false;
  if (!firstSave_ &&
      TurnVelocities(startPose_, savedPose_, savedSeconds_, kinematicVelocity_, kinematicAngularVelocity_))
    return;
  btVector3 linear, angular;
  btTransformUtil::calculateVelocity(ToBullet(startPose_.position, startPose_.rotation),
                                     ToBullet(savedPose_.position, savedPose_.rotation), savedSeconds_, linear,
                                     angular);
  kinematicVelocity_ = ToGlm(linear);
  kinematicAngularVelocity_ = ToGlm(angular);
}

bool PhysicsBody::SaveKinematicState(float seconds) {
  if (kind_ != BodyKind::Kinematic || seconds == 0) return false;
  // Standing still for a second step would give the same zero velocities from the same pose.
  if (!kinematicMoved_ && !kinematicMoving_) return false;
  // Worked out when asked for: most kinematic bodies touch nothing that moves, and nobody reads
  // their velocities in most steps.
  firstSave_ = !poseSaved_;
  poseSaved_ = true;
  startPose_ = savedPose_;
  savedPose_ = motion_->synced();
  savedSeconds_ = seconds;
  velocitiesOwed_ = true;
  kinematicMoving_ = kinematicMoved_;
  kinematicMoved_ = false;
  return kinematicMoving_;
}

void PhysicsBody::GiveKinematicVelocities() {
  if (kind_ != BodyKind::Kinematic) return;
  WorkOutKinematicVelocities();
  if (kinematicVelocity_ != givenVelocity_) {
    rigid_->setLinearVelocity(ToBullet(kinematicVelocity_));
    rigid_->setInterpolationLinearVelocity(ToBullet(kinematicVelocity_));
    givenVelocity_ = kinematicVelocity_;
  }
  if (kinematicAngularVelocity_ != givenAngularVelocity_) {
    rigid_->setAngularVelocity(ToBullet(kinematicAngularVelocity_));
    rigid_->setInterpolationAngularVelocity(ToBullet(kinematicAngularVelocity_));
    givenAngularVelocity_ = kinematicAngularVelocity_;
  }
}

}  // namespace engine
