#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/EngineSystem.h"
#include "platform/physics/DebugLines.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TriggerContacts.h"

namespace engine {

class BulletWorld;
class Collider;
class Engine;
class IPhysicsAction;
class PhysicsBody;
class PhysicsObject;
class Rigidbody;
class SceneObject;

// Rigid-body physics of one engine, on Bullet. Whoever sets up the engine makes one after it and
// destroys it before it:
//   Engine engine(&registry);
//   PhysicsWorld physics(engine);   // registers itself as a system; takes in colliders already awake
// Colliders and Rigidbodies attach themselves while enabled and active; without a world they do
// nothing. Each fixed step, after the FixedUpdate callbacks:
//   1. bodies are rebuilt where components changed; Rigidbody settings and commands go in
//   2. static colliders and triggers take their transform's pose, kinematic bodies are read from
//      theirs; a dynamic body whose transform was moved by code is put there
//   3. Bullet steps once by Time::fixedDeltaTime
//   4. dynamic bodies write their pose to their transform; velocities go back to the Rigidbody
//   5. trigger overlaps are found and their callbacks made (see TriggerContacts)
// A trigger reports an overlap only when its object or the other collider's object has a
// Rigidbody (kinematic or dynamic) on it or on an ancestor: two colliders that never move by
// physics do not touch. Colliders of one object, or of an object and its descendants, never touch.
// Queries (Raycast, OverlapSphere) see the poses of the last fixed step, plus bodies made since;
// SyncTransforms brings every body to its transform first.
class PhysicsWorld : public EngineSystem {
 public:
  static constexpr float kMaxRayDistance = 100000.0f;  // metres; longer rays are cut to it

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of `engine`, or nullptr.
  static PhysicsWorld* Of(const Engine& engine);

  // Metres per second squared; (0, -9.81, 0) to start with.
  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& gravity);

  // Whether colliders on these two layers collide and set off triggers; all pairs do at first.
  // Out-of-range layers are ignored.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool LayersCollide(int layerA, int layerB) const;

  // The nearest collider on a layer of `layerMask` that the ray from `origin` along `direction`
  // (any length but zero) meets within `maxDistance` metres. Rays that start inside a collider do
  // not hit it.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask layerMask,
               RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore);
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity()) {
    return Raycast(origin, direction, maxDistance, LayerMask::DefaultQuery(), hit);
  }
  // Every collider on a layer of `layerMask` that touches or overlaps the sphere, each once.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                       LayerMask layerMask = LayerMask::DefaultQuery(),
                                       QueryTriggers triggers = QueryTriggers::Ignore);
  void SyncTransforms();

  // Debug lines for the renderer, for `durationSeconds` of game time (0: this frame only).
  void DrawLine(const glm::vec3& from, const glm::vec3& to, const Color& color = Color::White(),
                float durationSeconds = 0);
  // A line from `origin` to origin + direction.
  void DrawRay(const glm::vec3& origin, const glm::vec3& direction, const Color& color = Color::White(),
               float durationSeconds = 0);
  const DebugLines& debugLines() const { return debugLines_; }

  // Live Bullet collision objects, and trigger overlaps of the last step; for tests and tools.
  std::size_t bulletObjectCount() const;
  std::size_t triggerContactCount() const { return contacts_.count(); }
  bool TriggerTouching(const Collider& a, const Collider& b) const { return contacts_.Touching(a, b); }

  // Kits with Bullet objects of their own (vehicles). The world owns the action and steps it until
  // RemoveAction; HasAction tells whether a pointer still names one of its actions.
  IPhysicsAction& AddAction(std::unique_ptr<IPhysicsAction> action);
  void RemoveAction(const IPhysicsAction* action);
  bool HasAction(const IPhysicsAction* action) const;
  // The dynamic body built for `object`'s Rigidbody, or nullptr (none, kinematic, or not built yet).
  PhysicsBody* DynamicBodyOf(const SceneObject& object);
  BulletWorld& bulletWorld() { return *bullet_; }
  // The layers that `layer` collides with.
  LayerMask CollisionMask(int layer) const;

  void FixedStep(Engine& engine) override;
  void LateFrame(Engine& engine) override;

  // Called by Collider and Rigidbody as they are enabled and disabled.
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void Attach(Rigidbody& rigidbody);
  void Detach(Rigidbody& rigidbody);

 private:
  PhysicsObject& ObjectFor(SceneObject& object);
  PhysicsObject* FindObject(const SceneObject& object) const;
  void DropIfEmpty(PhysicsObject& object);
  void RebuildDirty();
  void MarkAllDirty();
  // Fills triggerPairs_ with this step's trigger overlaps, each pair of colliders once, in the
  // order the triggers (in attach order) first found them.
  void FindTriggerPairs();
  bool SolverPair(const PhysicsBody& a, const PhysicsBody& b) const;
  bool TriggerPairAllowed(const PhysicsBody& trigger, const PhysicsBody& other) const;

  Engine& engine_;
  bool attached_ = false;  // false for a second world of the same engine, which stays idle
  std::array<std::uint32_t, LayerMask::kLayerCount> layerCollisions_;  // bit b of entry a: a and b collide
  std::unique_ptr<BulletWorld> bullet_;
  std::vector<std::unique_ptr<PhysicsObject>> objects_;   // in attach order, so steps are reproducible
  std::vector<std::unique_ptr<IPhysicsAction>> actions_;  // after objects_: they go first
  std::unordered_map<std::uint64_t, PhysicsObject*> byObject_;
  TriggerContacts contacts_;
  DebugLines debugLines_;

  // Scratch of FindTriggerPairs, kept between steps for its capacity.
  struct FoundPair {
    std::uint64_t low, high;  // the colliders' handle keys, in order: the same for (a, b) and (b, a)
    std::size_t order;        // when it was found
    TriggerPair pair;
  };
  std::vector<PhysicsObject*> afterStep_;  // this step's objects with a dynamic or trigger body, in order
  std::vector<PhysicsObject*> triggers_;   // this step's objects with a trigger body, in order
  std::vector<FoundPair> foundPairs_;
  std::vector<TriggerPair> triggerPairs_;
};

}  // namespace engine
