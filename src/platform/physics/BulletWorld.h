#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {

class MovingBroadphase;
class PhysicsBody;

// Owns Bullet's world and the objects it is made of, and speaks glm to the rest of the physics
// code. Bodies add and remove themselves (PhysicsBody); every body must go before this world.
// Only the solver pairs allowed by the pair filter collide, and a solver pair holds at least one
// dynamic body (a pair of bodies Bullet does not move has nothing to solve); queries filter
// bodies themselves.
class BulletWorld {
 public:
  using BodyFilter = std::function<bool(const PhysicsBody&)>;
  using PairFilter = std::function<bool(const PhysicsBody&, const PhysicsBody&)>;

  struct RayHit {
    PhysicsBody* body = nullptr;
    int slot = -1;  // the body's part that was hit
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float fraction = 1.0f;  // of the way from `from` to `to`
  };

  explicit BulletWorld(PairFilter pairFilter);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& bullet();
  MovingBroadphase& broadphase() { return *broadphase_; }
  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& gravity);

  // Bodies ask to be visited by the passes of the next step (or of RefreshBounds): for a new box
  // in the broad phase, or for their kinematic velocities. Asking twice is asking once; a body
  // that goes is forgotten.
  void AskForBounds(PhysicsBody& body);
  void AskForKinematicSave(PhysicsBody& body);
  void Forget(PhysicsBody& body);
  // Dynamic bodies come and go: with none (nor constraints or actions) a step has nothing to
  // simulate, only the broad phase to keep; and no pair of bodies to find, as every solver pair
  // holds a dynamic body (one added later finds its pairs against every box as it comes).
  void DynamicBodyAdded() { ++asked_.dynamicBodies; }
  void DynamicBodyRemoved() { --asked_.dynamicBodies; }
  bool pairsPossible() const { return asked_.dynamicBodies > 0; }

  // One step of `seconds`: no sub-steps and no interpolation, so poses are those of the step.
  void Step(float seconds);
  // Brings the broad phase up to date with poses set since the last step (queries read it).
  void RefreshBounds();
  std::size_t objectCount() const;

  // The nearest hit on a body that `accept` takes.
  bool Raycast(const glm::vec3& from, const glm::vec3& to, const BodyFilter& accept, RayHit& hit) const;
  // Every touching or overlapping pair of parts between `body` and the bodies `accept` takes, as
  // found(other, ownSlot, otherSlot); a pair of parts may be reported more than once.
  void Contacts(PhysicsBody& body, const BodyFilter& accept,
                const std::function<void(PhysicsBody& other, int ownSlot, int otherSlot)>& found);
  // Every part of the bodies `accept` takes that overlaps the sphere, as found(body, slot).
  void OverlapSphere(const glm::vec3& center, float radius, const BodyFilter& accept,
                     const std::function<void(PhysicsBody& body, int slot)>& found);

 private:
  class Dynamics;
  class SolverPairFilter;
  struct Asked {
    std::vector<PhysicsBody*> bounds;     // a forgotten body leaves a null
    std::vector<PhysicsBody*> kinematic;  // a forgotten body leaves a null
    int dynamicBodies = 0;                // bodies that Bullet moves
  };
  Asked asked_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<MovingBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<SolverPairFilter> pairFilter_;
  std::unique_ptr<Dynamics> world_;  // last: it goes first
};

}  // namespace engine
