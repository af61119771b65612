#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Handle.h"
#include "platform/physics/PhysicsBody.h"

namespace engine {

class BulletWorld;
class Collider;
class Rigidbody;
class SceneObject;

// The physics side of one scene object: its attached colliders and Rigidbody, and the Bullet
// bodies built from them: one solid body (the Rigidbody's, or the static colliders) and one body
// for its triggers. Colliders under an ancestor's Rigidbody stay bodies of their own that follow
// their transform, but count as moved by physics for triggers. Bodies are rebuilt when colliders come or go, or when a
// shape, the scale, the layer or the body kind changes; a collider or Rigidbody whose settings are invalid is left out,
// with one error in the log until it changes.
class PhysicsObject {
 public:
  explicit PhysicsObject(SceneObject& object);
  ~PhysicsObject();
  PhysicsObject(const PhysicsObject&) = delete;
  PhysicsObject& operator=(const PhysicsObject&) = delete;

  HandleId objectId() const { return object_.id(); }
  void Add(Collider& collider);
  void Remove(const Collider& collider);
  void Add(Rigidbody& rigidbody);
  void Remove(const Rigidbody& rigidbody);
  bool empty() const { return colliders_.empty() && rigidbodies_.empty(); }
  // Colliders or the Rigidbody came or went since the last Refresh.
  bool dirty() const { return dirty_; }
  void MarkDirty() { dirty_ = true; }

  // Makes the bodies match the components; applies the Rigidbody's settings.
  void Refresh(BulletWorld& world, float fixedDelta);
  // Before a step: Refresh, then transforms and Rigidbody commands into Bullet.
  void PrepareStep(BulletWorld& world, float fixedDelta);
  // After a step: velocities into a dynamic body's Rigidbody; the triggers take the new pose.
  void AfterStep();
  // Only dynamic and trigger bodies have anything to do after a step.
  bool needsAfterStep() const { return afterStep_; }
  // Between steps, for queries: every body takes its transform's pose.
  void FollowScene();

  PhysicsBody* solid() const { return solid_.get(); }
  PhysicsBody* trigger() const { return trigger_.get(); }

 private:
  struct Build {
    BodyKind kind = BodyKind::Static;
    bool hasRigidbody = false;
    int layer = 0;
    std::vector<BodyPart> parts;
    bool operator==(const Build&) const = default;
  };
  Rigidbody* UsableRigidbody(std::vector<std::string>& problems) const;
  // Refresh for `object` (this object's, or null); leaves in `object` and `rigidbody` what the
  // bodies are now built for.
  void Refresh(BulletWorld& world, float fixedDelta, SceneObject*& object, Rigidbody*& rigidbody);
  // Refresh past its check that nothing changed.
  void Rebuild(BulletWorld& world, float fixedDelta);
  // `object` and `rigidbody`: this object's, as Refresh left them (or null).
  void BeforeStep(SceneObject* object, Rigidbody* rigidbody);
  // True when a full Refresh would build what was built last time and find no problem: the same
  // usable Rigidbody (set in `rigidbody`, or nullptr), layer, kind and parts.
  bool Unchanged(const SceneObject& object, Rigidbody*& rigidbody);
  // Logs the problems in problems_ not logged last time; they become the logged ones.
  void ReportProblems();
  // The Rigidbody of a kinematic body reads its velocities from it: before the body goes, they
  // are put into the Rigidbody, which lets go of it.
  void ReleaseKinematic();
  void DropSolid();

  Handle<SceneObject> object_;
  std::vector<Handle<Collider>> colliders_;     // attached, in attach order
  std::vector<Handle<Rigidbody>> rigidbodies_;  // attached; the first one counts
  Handle<Rigidbody> rigidbody_;                 // the one the solid body was built for
  Build solidBuild_, triggerBuild_;             // what the bodies were last built or checked against
  // Scratch of Refresh, swapped with the builds above and the logged problems: capacity is kept,
  // so a Refresh that changes nothing allocates nothing.
  Build solidNext_, triggerNext_;
  std::vector<std::string> problems_;
  std::unique_ptr<PhysicsBody> solid_;
  std::unique_ptr<PhysicsBody> trigger_;
  std::vector<std::string> reported_;
  bool dirty_ = true;
  bool afterStep_ = false;
  // What the last check that found nothing changed saw: while the physics settings, the objects'
  // structure, the layer and the scale are still those, nothing that check reads can differ.
  bool seen_ = false;
  std::uint64_t seenSettings_ = 0, seenStructure_ = 0;
  glm::vec3 seenScale_{1.0f};
  // The settings of the Rigidbody's last check that found no problem; NaN: none checked yet.
  float checkedMass_ = std::numeric_limits<float>::quiet_NaN();
  float checkedDrag_ = 0, checkedAngularDrag_ = 0;
};

}  // namespace engine
