/*
 * Turns the colliders and Rigidbody attached to one scene object into at most two Bullet bodies, a
 * solid one and a trigger one, and carries poses, velocities and forces between them around each
 * step. Attaching and detaching just edit the lists and set dirty_; the bodies themselves change
 * in a later Refresh. Refresh first asks Unchanged whether the last build still holds and
 * otherwise runs Rebuild, which compares a new Build with the old one and replaces a body when
 * they differ. A step runs PrepareStep, then Bullet, then AfterStep. Queries between steps use
 * FollowScene instead.
 */
#include "platform/physics/PhysicsObject.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

BodySettings SettingsOf(const Rigidbody& rigidbody) {
  BodySettings settings;
  settings.mass = rigidbody.mass;
  settings.drag = rigidbody.drag;
  settings.angularDrag = rigidbody.angularDrag;
  settings.useGravity = rigidbody.useGravity;
  settings.freezePosition = rigidbody.freezePosition();
  settings.freezeRotation = rigidbody.freezeRotation();
  return settings;
}

// True when an ancestor has a Rigidbody: this object's colliders then move with that body.
bool UnderRigidbody(const SceneObject& object) {
  // Starts at the parent, so callers must test the object's own Rigidbody themselves. An ancestor
  // whose Rigidbody is inactive, invalid or about to be destroyed is passed over and the climb
  // goes on.
  for (const SceneObject* up = object.parent(); up; up = up->parent())
    for (auto& component : up->components())
      if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get());
          rigidbody && !rigidbody->destroyPending() && rigidbody->isActiveAndEnabled() && rigidbody->Problem().empty())
        return true;
  return false;
}

// A repeated add keeps the item's first place. Order matters: the first live Rigidbody is the one
// used, and the order of colliders decides the slots of the parts.
template <class T>
void AddOnce(std::vector<Handle<T>>& list, T& item) {
  Handle<T> handle(&item);
  if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
}

// Matches by id, and sweeps out handles whose target has died as well.
template <class T>
void RemoveFrom(std::vector<Handle<T>>& list, const T& item) {
  std::erase_if(list, [&](const Handle<T>& h) { return h.id() == item.handleId() || !h; });
}

}  // namespace

PhysicsObject::PhysicsObject(SceneObject& object) : object_(&object) {}

// The bodies go before the handles they point at.
PhysicsObject::~PhysicsObject() {
  // DropSolid works out afterStep_ from trigger_, so the trigger goes first.
  trigger_.reset();
  DropSolid();
}

void PhysicsObject::Add(Collider& collider) {
  AddOnce(colliders_, collider);
  dirty_ = true;
}

void PhysicsObject::Remove(const Collider& collider) {
  RemoveFrom(colliders_, collider);
  dirty_ = true;
}

void PhysicsObject::Add(Rigidbody& rigidbody) {
  AddOnce(rigidbodies_, rigidbody);
  dirty_ = true;
}

void PhysicsObject::Remove(const Rigidbody& rigidbody) {
  RemoveFrom(rigidbodies_, rigidbody);
  dirty_ = true;
}

// Takes the first live Rigidbody and judges that one alone: if it is invalid the result is null,
// even when a second one would be valid.
Rigidbody* PhysicsObject::UsableRigidbody(std::vector<std::string>& problems) const {
  Rigidbody* rigidbody = nullptr;
  for (auto& handle : rigidbodies_)
    if ((rigidbody = handle.Get())) break;
  if (!rigidbody) return nullptr;
  if (rigidbodies_.size() > 1)
    problems.push_back(
        fmt::format("'{}' has more than one Rigidbody; physics uses the first", rigidbody->sceneObject().Path()));
  std::string problem = rigidbody->Problem();
  if (problem.empty()) return rigidbody;
  problems.push_back(
      fmt::format("Rigidbody on '{}': {}; its colliders stay static", rigidbody->sceneObject().Path(), problem));
  return nullptr;
}

void PhysicsObject::ReportProblems() {
  for (const auto& problem : problems_)
    if (std::find(reported_.begin(), reported_.end(), problem) == reported_.end()) Log::Error(problem);
  // The swap makes this pass's list the one to compare with next time. A problem found in passes
  // 1, 2 and 4 but not in 3 is logged in passes 1 and 4.
  reported_.swap(problems_);
}

bool PhysicsObject::Unchanged(const SceneObject& object, Rigidbody*& rigidbody) {
  // While a problem stands, each Refresh takes the full pass, which is how its cure gets noticed
  // and reported_ emptied.
  if (dirty_ || !reported_.empty()) return false;
  int layer = object.layer();
  if (layer != solidBuild_.layer || layer < 0 || layer >= LayerMask::kLayerCount) return false;
  // At the top of the scene the scale is the local one.
  const Transform& transform = object.transform();
  glm::vec3 scale = object.parent() ? transform.lossyScale() : transform.localScale;
  // Colliders and Rigidbodies coming or going set dirty_; their settings move PhysicsSettings on;
  // ancestors, activity and destruction move the structure version on.
  std::uint64_t settings = PhysicsSettings::version(), structure = SceneObject::structureVersion();
  if (seen_ && settings == seenSettings_ && structure == seenStructure_ && scale == seenScale_) {
    rigidbody = rigidbody_.Get();
    return true;
  }
  // Cleared before the slower checks, so that an early return leaves no old snapshot for the
  // shortcut above to trust.
  seen_ = false;
  // The Rigidbody: the same one, alone and usable, or none as before.
  rigidbody = rigidbody_.Get();
  // With a second Rigidbody attached the size is 2 and the full pass must report it; with a dead
  // one still listed the size is 1 where 0 is expected.
  if (rigidbodies_.size() != (rigidbody ? 1u : 0u)) return false;
  if (rigidbody && rigidbodies_.front().Get() != rigidbody) return false;
  // The Rigidbody's problems come only from these three settings: as long as they are those of the
  // last check that found none, there still is none.
  if (rigidbody && !(rigidbody->mass == checkedMass_ && rigidbody->drag == checkedDrag_ &&
                     rigidbody->angularDrag == checkedAngularDrag_)) {
    // checkedMass_ starts as NaN, which equals nothing, so the first check always gets as far as
    // asking Problem().
    if (!rigidbody->Problem().empty()) return false;
    checkedMass_ = rigidbody->mass;
    checkedDrag_ = rigidbody->drag;
    checkedAngularDrag_ = rigidbody->angularDrag;
  }
  // Must stay the same rule as in Rebuild, or the two would disagree and the body kind would look
  // changed on every call.
  BodyKind kind = !rigidbody ? BodyKind::Static : rigidbody->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
  if (kind != solidBuild_.kind) return false;
  if ((rigidbody != nullptr || UnderRigidbody(object)) != solidBuild_.hasRigidbody) return false;
  // The parts, in the order the full pass would list them.
  std::size_t solidParts = 0, triggerParts = 0;
  // Solid and trigger parts are counted separately. For solid A, trigger T, solid B: A is compared
  // with solid part 0, T with trigger part 0 and B with solid part 1.
  for (auto& handle : colliders_) {
    Collider* collider = handle.Get();
    if (!collider) continue;
    if (!collider->Problem().empty()) return false;
    const Build& build = collider->isTrigger ? triggerBuild_ : solidBuild_;
    std::size_t& index = collider->isTrigger ? triggerParts : solidParts;
    if (index >= build.parts.size() || build.parts[index].collider != handle ||
        !(build.parts[index].shape == collider->Shape(scale)))
      return false;
    ++index;
  }
  // The loop catches new or altered parts; this catches missing ones, such as two found where
  // three were built.
  if (solidParts != solidBuild_.parts.size() || triggerParts != triggerBuild_.parts.size()) return false;
  seen_ = true;
  seenSettings_ = settings;
  seenStructure_ = structure;
  seenScale_ = scale;
  return true;
}

void PhysicsObject::Refresh(BulletWorld& world, float fixedDelta) {
  SceneObject* object = object_.Get();
  Rigidbody* rigidbody = nullptr;
  Refresh(world, fixedDelta, object, rigidbody);
}

void PhysicsObject::Refresh(BulletWorld& world, float fixedDelta, SceneObject*& object, Rigidbody*& rigidbody) {
  // Mostly nothing changed: checked without building anything.
  if (object && Unchanged(*object, rigidbody)) {
    // Mass, drag, freezing and gravity can change without a new body, so they are applied even
    // when the build still holds.
    if (solid_ && rigidbody && solid_->kind() == BodyKind::Dynamic)
      solid_->Apply(SettingsOf(*rigidbody), world.gravity(), fixedDelta);
    return;
  }
  Rebuild(world, fixedDelta);
  object = object_.Get();
  rigidbody = rigidbody_.Get();
}

void PhysicsObject::PrepareStep(BulletWorld& world, float fixedDelta) {
  SceneObject* object = object_.Get();
  Rigidbody* rigidbody = nullptr;
  // The pointers Refresh resolved are passed on, so BeforeStep sees the same object and Rigidbody
  // the bodies were matched to.
  Refresh(world, fixedDelta, object, rigidbody);
  BeforeStep(object, rigidbody);
}

void PhysicsObject::Rebuild(BulletWorld& world, float fixedDelta) {
  dirty_ = false;
  SceneObject* object = object_.Get();
  if (!object) {
    trigger_.reset();
    DropSolid();
    return;
  }
  problems_.clear();
  int layer = object->layer();
  if (layer < 0 || layer >= LayerMask::kLayerCount) {
    problems_.push_back(fmt::format("'{}' has layer {}, outside 0..31; physics uses layer 0", object->Path(), layer));
    layer = 0;
  }
  Rigidbody* rigidbody = UsableRigidbody(problems_);

  Build& solid = solidNext_;
  Build& trigger = triggerNext_;
  solid.parts.clear();
  trigger.parts.clear();
  solid.kind = !rigidbody ? BodyKind::Static : rigidbody->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
  trigger.kind = BodyKind::Trigger;
  solid.hasRigidbody = trigger.hasRigidbody = rigidbody != nullptr || UnderRigidbody(*object);
  solid.layer = trigger.layer = layer;
  glm::vec3 scale = object->transform().lossyScale();
  // A collider left out takes no slot: with valid A, invalid B and valid C, all solid, C becomes
  // part 1.
  for (auto& handle : colliders_) {
    Collider* collider = handle.Get();
    if (!collider) continue;
    if (std::string problem = collider->Problem(); !problem.empty()) {
      problems_.push_back(
          fmt::format("{} on '{}': {}; it takes no part in physics", collider->className(), object->Path(), problem));
      continue;
    }
    (collider->isTrigger ? trigger : solid).parts.push_back(BodyPart{handle, collider->Shape(scale)});
  }
  ReportProblems();

  // A usable Rigidbody gets a body even without colliders; static geometry needs at least one
  // part.
  bool wantSolid = rigidbody || !solid.parts.empty();
  ReleaseKinematic();  // linked again below if it stays
  if (!wantSolid) {
    DropSolid();
  } else if (!solid_ || !(solid == solidBuild_)) {
    // A PhysicsBody joins the world in its constructor, so the old one must leave first or both
    // would be there at once.
    DropSolid();
    solid_ = std::make_unique<PhysicsBody>(world, *object, solid.kind, solid.parts, solid.hasRigidbody, solid.layer);
    if (solid.kind == BodyKind::Dynamic) {
      // Settings go in before the velocities, because setting a velocity drops the frozen axes.
      // The velocities come from the Rigidbody, where the last step or ReleaseKinematic left them,
      // so motion survives a rebuild.
      solid_->Apply(SettingsOf(*rigidbody), world.gravity(), fixedDelta);
      solid_->SetVelocity(rigidbody->velocity_);
      solid_->SetAngularVelocity(rigidbody->angularVelocity_);
    }
  }
  rigidbody_ = Handle<Rigidbody>(rigidbody);
  if (solid_ && rigidbody && solid_->kind() == BodyKind::Kinematic) rigidbody->kinematicBody_ = solid_.get();
  // Covers a dynamic body that was kept, whose settings may differ although its build does not.
  if (solid_ && rigidbody && solid_->kind() == BodyKind::Dynamic)
    solid_->Apply(SettingsOf(*rigidbody), world.gravity(), fixedDelta);

  if (trigger.parts.empty()) {
    trigger_.reset();
  } else if (!trigger_ || !(trigger == triggerBuild_)) {
    trigger_.reset();
    trigger_ = std::make_unique<PhysicsBody>(world, *object, BodyKind::Trigger, trigger.parts, trigger.hasRigidbody,
                                             trigger.layer);
  }
  // Done even when the bodies were kept: the builds are then equal, and the old vectors become the
  // next pass's scratch.
  std::swap(solidBuild_, solidNext_);
  std::swap(triggerBuild_, triggerNext_);
  afterStep_ = trigger_ || (solid_ && solid_->kind() == BodyKind::Dynamic);
}

// The Rigidbody linked to a kinematic solid body is the one it was built for, rigidbody_: both
// change only in Rebuild, after this.
void PhysicsObject::ReleaseKinematic() {
  Rigidbody* rigidbody = rigidbody_.Get();
  if (!rigidbody || !solid_ || rigidbody->kinematicBody_ != solid_.get()) return;
  // A velocity set on the Rigidbody and not yet handed over wins over the one read from the body.
  if (!rigidbody->velocitySet_) rigidbody->velocity_ = solid_->velocity();
  if (!rigidbody->angularVelocitySet_) rigidbody->angularVelocity_ = solid_->angularVelocity();
  rigidbody->kinematicBody_ = nullptr;
}

void PhysicsObject::DropSolid() {
  // Must come before the reset, since it reads the velocities from the body and clears the
  // Rigidbody's pointer to it.
  ReleaseKinematic();
  solid_.reset();
  afterStep_ = trigger_ != nullptr;
}

void PhysicsObject::BeforeStep(SceneObject* object, Rigidbody* rigidbody) {
  if (!solid_) return;
  if (!rigidbody || !object) {
    solid_->FollowScene();
    return;
  }
  bool moved = rigidbody->movePosition_ || rigidbody->moveRotation_;
  // Requested moves go through the transform, from which the body then takes its pose: a dynamic
  // body by Teleport, a kinematic one by FollowScene.
  if (rigidbody->movePosition_) object->transform().SetPosition(*rigidbody->movePosition_);
  if (rigidbody->moveRotation_) object->transform().SetRotation(*rigidbody->moveRotation_);
  rigidbody->movePosition_.reset();
  rigidbody->moveRotation_.reset();
  if (solid_->kind() == BodyKind::Dynamic) {
    if (moved || solid_->SceneMoved()) solid_->Teleport();
    // Set velocities go in before impulses, which add to them. Along a free axis, a velocity set
    // to 2 m/s and an impulse of 3 newton seconds on 1.5 kg give 2 + 3 / 1.5 = 4 m/s; the other
    // order would lose the impulse.
    if (rigidbody->velocitySet_) solid_->SetVelocity(rigidbody->velocity_);
    if (rigidbody->angularVelocitySet_) solid_->SetAngularVelocity(rigidbody->angularVelocity_);
    if (rigidbody->force_ != glm::vec3(0.0f)) solid_->AddForce(rigidbody->force_);
    if (rigidbody->impulse_ != glm::vec3(0.0f)) solid_->AddImpulse(rigidbody->impulse_);
    // Comes after Teleport, so that frozen position axes hold the new position and not the one
    // before the move.
    solid_->BeginStep();
  } else {
    solid_->FollowScene();  // kinematic: Bullet reads the pose taken here
  }
  // Cleared for kinematic bodies too, where set velocities and forces are dropped unused. A force
  // lasts one step and must be added again for the next.
  rigidbody->velocitySet_ = rigidbody->angularVelocitySet_ = false;
  rigidbody->force_ = rigidbody->impulse_ = glm::vec3(0.0f);
}

void PhysicsObject::AfterStep() {
  if (solid_) {
    solid_->EndStep();
    // A kinematic body's Rigidbody reads its velocities from the body when asked.
    Rigidbody* rigidbody = rigidbody_.Get();
    if (rigidbody && solid_->kind() != BodyKind::Kinematic) {
      rigidbody->velocity_ = solid_->velocity();
      rigidbody->angularVelocity_ = solid_->angularVelocity();
    }
  }
  // The trigger goes last, so it takes the pose the transform has once the solid body has finished
  // its step.
  if (trigger_) trigger_->FollowScene();
}

void PhysicsObject::FollowScene() {
  if (solid_) {
    if (solid_->kind() == BodyKind::Dynamic) {
      // Teleports only when the transform was moved from outside. Requested moves, velocities and
      // forces stay pending for BeforeStep.
      if (solid_->SceneMoved()) solid_->Teleport();
    } else {
      solid_->FollowScene();
    }
  }
  if (trigger_) trigger_->FollowScene();
}

}  // namespace engine
