/*
 * Wraps a Bullet dynamics world and answers queries in terms of PhysicsBody and part slots. Bullet
 * hands back collision objects or broadphase proxies; BodyOf maps these to bodies through the user
 * pointer, and objects without one are ignored. Ray queries go through NearestRay, while contact
 * and sphere queries share TouchingParts. A separate pair filter decides which bodies the
 * simulation lets collide, and the queries take their own filter instead.
 */
#include "platform/physics/BulletWorld.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBody.h"

namespace engine {

namespace {

// Relies on the user pointer of every object in the world being either null or a PhysicsBody, as
// the cast is unchecked.
PhysicsBody* BodyOf(const btCollisionObject* object) {
  return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

PhysicsBody* BodyOf(const btBroadphaseProxy* proxy) {
  return proxy ? BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)) : nullptr;
}

// The part of a body that a leaf of its compound shape stands for: each child shape carries its slot.
int SlotOf(const btCollisionObjectWrapper* leaf, int childIndex) {
  // Bullet's default user index is -1, so a shape that was given no slot falls back to its child
  // index.
  int slot = leaf->getCollisionShape()->getUserIndex();
  return slot >= 0 ? slot : childIndex;
}

// Writes each accepted hit into the caller's RayHit, nearer hits replacing farther ones. It holds
// references to the filter and the hit, so both must outlive the ray test.
class NearestRay : public btCollisionWorld::RayResultCallback {
 public:
  NearestRay(const BulletWorld::BodyFilter& accept, BulletWorld::RayHit& hit) : accept_(accept), hit_(hit) {}

  // Replaces Bullet's own group and mask test, so `accept` alone decides.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsBody* body = BodyOf(proxy);
    return body && accept_(*body);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // Both base fields must be set here: the fraction makes Bullet skip anything farther along the
    // ray, and hasHit() looks at the collision object.
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    hit_.body = BodyOf(result.m_collisionObject);
    // Every body is a compound whose child i is its part i.
    hit_.slot = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
    // A normal given in the object's frame is turned into world space by its rotation.
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : result.m_collisionObject->getWorldTransform().getBasis() *
                                                result.m_hitNormalLocal;
    hit_.normal = ToGlm(normal.normalized());
    hit_.fraction = result.m_hitFraction;
    return result.m_hitFraction;
  }

 private:
  const BulletWorld::BodyFilter& accept_;
  BulletWorld::RayHit& hit_;
};

// Reports touching leaf shapes with the queried object's side first, whichever way round Bullet
// passes the pair. One pair of parts can be reported several times, once for each contact point.
class TouchingParts : public btCollisionWorld::ContactResultCallback {
 public:
  using Found = std::function<void(const btCollisionObjectWrapper& own, const btCollisionObjectWrapper& other,
                                   int ownChild, int otherChild)>;
  TouchingParts(const btCollisionObject* own, const BulletWorld::BodyFilter& accept, Found found)
      : own_(own), accept_(accept), found_(std::move(found)) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsBody* body = BodyOf(proxy);
    return body && accept_(*body);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // Bullet can also report points that are still slightly apart. Zero or negative distance,
    // meaning touch or penetration, counts.
    if (point.getDistance() > 0) return 0;
    if (a->getCollisionObject() == own_) {
      found_(*a, *b, indexA, indexB);
    } else {
      found_(*b, *a, indexB, indexA);
    }
    return 0;
  }

 private:
  const btCollisionObject* own_;
  const BulletWorld::BodyFilter& accept_;
  Found found_;
};

}  // namespace

// Pairs in which either side has no body are refused before the filter is asked.
class BulletWorld::SolverPairFilter : public btOverlapFilterCallback {
 public:
  explicit SolverPairFilter(PairFilter filter) : filter_(std::move(filter)) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    const PhysicsBody* bodyA = BodyOf(a);
    const PhysicsBody* bodyB = BodyOf(b);
    return bodyA && bodyB && filter_(*bodyA, *bodyB);
  }

 private:
  PairFilter filter_;
};

// Members are initialised in the order the class declares them, so each part must be declared
// before those that take its pointer, with world_ after the rest. That order also destroys the
// world first.
BulletWorld::BulletWorld(PairFilter pairFilter)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      pairFilter_(std::make_unique<SolverPairFilter>(std::move(pairFilter))),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
  // The callback takes the place of Bullet's default group and mask check for broadphase pairs.
  // The cache keeps only a raw pointer, so pairFilter_ must live as long as the world uses it.
  world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
  world_->setGravity(btVector3(0, -9.81f, 0));
}

// Defined here because SolverPairFilter is complete only in this file, and its unique_ptr needs
// the full type to delete it.
BulletWorld::~BulletWorld() = default;

glm::vec3 BulletWorld::gravity() const { return ToGlm(world_->getGravity()); }

void BulletWorld::SetGravity(const glm::vec3& gravity) { world_->setGravity(ToBullet(gravity)); }

// With zero substeps allowed, Bullet advances once by exactly `seconds` instead of saving time up
// for fixed-size steps.
void BulletWorld::Step(float seconds) { world_->stepSimulation(seconds, 0, seconds); }

// Queries find candidates by their broadphase bounds, so bodies moved outside a step need this
// before a ray or contact query can find them reliably.
void BulletWorld::RefreshBounds() { world_->updateAabbs(); }

std::size_t BulletWorld::objectCount() const { return static_cast<std::size_t>(world_->getNumCollisionObjects()); }

// Works on a local result, so `hit` is untouched when the method returns false. The point is
// interpolated along the segment: from x 0 to x 10 with fraction 0.25 gives 2.5.
bool BulletWorld::Raycast(const glm::vec3& from, const glm::vec3& to, const BodyFilter& accept, RayHit& hit) const {
  RayHit found;
  NearestRay callback(accept, found);
  world_->rayTest(ToBullet(from), ToBullet(to), callback);
  if (!callback.hasHit() || !found.body || found.slot < 0) return false;
  found.point = from + (to - from) * found.fraction;
  hit = found;
  return true;
}

// Tests the body at its current pose without stepping the world. `found` runs during the test, and
// may get the same pair of slots more than once.
void BulletWorld::Contacts(PhysicsBody& body, const BodyFilter& accept,
                           const std::function<void(PhysicsBody& other, int ownSlot, int otherSlot)>& found) {
  btCollisionObject& own = body.bullet();
  TouchingParts callback(&own, accept,
                         [&](const btCollisionObjectWrapper& ownLeaf, const btCollisionObjectWrapper& otherLeaf,
                             int ownChild, int otherChild) {
                           PhysicsBody* other = BodyOf(otherLeaf.getCollisionObject());
                           if (other) found(*other, SlotOf(&ownLeaf, ownChild), SlotOf(&otherLeaf, otherChild));
                         });
  world_->contactTest(&own, callback);
}

void BulletWorld::OverlapSphere(const glm::vec3& center, float radius, const BodyFilter& accept,
                                const std::function<void(PhysicsBody& body, int slot)>& found) {
  btSphereShape sphere(radius);
  // The probe is never added to the world, so it takes no part in the simulation and can live on
  // the stack with its shape.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  btTransform pose;
  pose.setIdentity();
  pose.setOrigin(ToBullet(center));
  probe.setWorldTransform(pose);
  TouchingParts callback(&probe, accept,
                         [&](const btCollisionObjectWrapper&, const btCollisionObjectWrapper& otherLeaf, int,
                             int otherChild) {
                           PhysicsBody* other = BodyOf(otherLeaf.getCollisionObject());
                           if (other) found(*other, SlotOf(&otherLeaf, otherChild));
                         });
  world_->contactTest(&probe, callback);
}

}  // namespace engine
