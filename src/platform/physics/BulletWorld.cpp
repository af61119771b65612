#include "platform/physics/BulletWorld.h"

#include <optional>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/MovingBroadphase.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/RoundedOverlap.h"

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

class NearestRay : public btCollisionWorld::RayResultCallback {
 public:
  NearestRay(const BulletWorld::BodyFilter& accept, BulletWorld::RayHit& hit) : accept_(accept), hit_(hit) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsBody* body = BodyOf(proxy);
    return body && accept_(*body);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    hit_.body = BodyOf(result.m_collisionObject);
    // Every body is a compound whose child i is its part i.
    hit_.slot = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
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

// Bullet's world with two passes narrowed to the bodies that need them. Bullet computes every
// object's bounding box each step and reads every kinematic body's motion state; here Bullet's
// own pass covers the dynamic bodies (which Bullet moves), and the others are visited only when
// they asked: for a new box when they moved past the slack of the one they have, for velocities
// when they moved in this step or the one before. The others keep a box that still holds their
// shapes and the zero velocities they already have.
class BulletWorld::Dynamics : public btDiscreteDynamicsWorld {
 public:
  Dynamics(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
           btCollisionConfiguration* configuration, Asked& asked)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), asked_(asked) {}

  void updateAabbs() override {
    for (int i = 0; asked_.dynamicBodies > 0 && i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* rigid = m_nonStaticRigidBodies[i];
      PhysicsBody* body = BodyOf(rigid);
      if (!body || body->kind() == BodyKind::Dynamic) updateSingleAabb(rigid);
    }
    for (PhysicsBody* body : asked_.bounds)
      if (body) {
        body->boundsSlot_ = -1;
        body->UpdateBounds(*this);
      }
    asked_.bounds.clear();
  }

 protected:
  void saveKinematicState(btScalar timeStep) override {
    // A body that moved in this step stays on the list: the next step gives it its velocities
    // back to zero if it stands still by then. Unlike Bullet's own pass this does not ask whether
    // the body sleeps: kinematic bodies are made with DISABLE_DEACTIVATION, which Bullet never
    // turns into sleep (and reading it would fetch every moved body's btRigidBody once more).
    std::vector<PhysicsBody*>& list = asked_.kinematic;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      PhysicsBody* body = list[i];
      if (!body) continue;
      bool again = body->SaveKinematicState(timeStep);
      if (!again) {
        body->kinematicSlot_ = -1;
        continue;
      }
      body->kinematicSlot_ = static_cast<int>(kept);
      list[kept++] = body;
    }
    list.resize(kept);
  }

  // Without a body that Bullet moves, a constraint, an action or a tick callback, Bullet's step would
  // predict, island, solve, integrate and deactivate nothing (kinematic bodies never sleep): only
  // the collision pass stays, for the broad phase (its boxes and stages), and the release of the
  // predictive contacts a step with dynamic bodies may have left.
  void internalSingleStepSimulation(btScalar timeStep) override {
    if (asked_.dynamicBodies > 0 || getNumConstraints() > 0 || m_actions.size() > 0 || m_internalPreTickCallback ||
        m_internalTickCallback) {
      btDiscreteDynamicsWorld::internalSingleStepSimulation(timeStep);
      return;
    }
    btDispatcherInfo& dispatchInfo = getDispatchInfo();
    dispatchInfo.m_timeStep = timeStep;
    dispatchInfo.m_stepCount = 0;
    dispatchInfo.m_debugDraw = getDebugDrawer();
    releasePredictiveContacts();
    performDiscreteCollisionDetection();
  }

  // The solver reads the velocities of the kinematic bodies that touch something (in a manifold
  // or a constraint): only those are handed to Bullet.
  void solveConstraints(btContactSolverInfo& info) override {
    btDispatcher* dispatcher = getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
      const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
      if (manifold->getNumContacts() == 0) continue;
      GiveVelocities(manifold->getBody0());
      GiveVelocities(manifold->getBody1());
    }
    for (int i = 0; i < getNumConstraints(); ++i) {
      GiveVelocities(&getConstraint(i)->getRigidBodyA());
      GiveVelocities(&getConstraint(i)->getRigidBodyB());
    }
    btDiscreteDynamicsWorld::solveConstraints(info);
  }

 private:
  static void GiveVelocities(const btCollisionObject* object) {
    if (PhysicsBody* body = BodyOf(object); body && body->kind() == BodyKind::Kinematic)
      body->GiveKinematicVelocities();
  }

  Asked& asked_;
};

class BulletWorld::SolverPairFilter : public btOverlapFilterCallback {
 public:
  explicit SolverPairFilter(PairFilter filter) : filter_(std::move(filter)) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    const PhysicsBody* bodyA = BodyOf(a);
    const PhysicsBody* bodyB = BodyOf(b);
    return bodyA && bodyB && (bodyA->kind() == BodyKind::Dynamic || bodyB->kind() == BodyKind::Dynamic) &&
           filter_(*bodyA, *bodyB);
  }

 private:
  PairFilter filter_;
};

BulletWorld::BulletWorld(PairFilter pairFilter)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<MovingBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      pairFilter_(std::make_unique<SolverPairFilter>(std::move(pairFilter))),
      world_(std::make_unique<Dynamics>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get(),
                                        asked_)) {
  world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
  // Boxes of moving bodies stretch ahead along their motion, by their half size: a walker then
  // needs a new place in the tree every half metre or so instead of every few centimetres. Pairs
  // and contacts are still decided by the exact shapes.
  broadphase_->setVelocityPrediction(1.0f);
  world_->setGravity(btVector3(0, -9.81f, 0));
}

// Defined here because SolverPairFilter is complete only in this file, and its unique_ptr needs
// the full type to delete it.
BulletWorld::~BulletWorld() = default;

btDiscreteDynamicsWorld& BulletWorld::bullet() { return *world_; }

glm::vec3 BulletWorld::gravity() const { return ToGlm(world_->getGravity()); }

void BulletWorld::SetGravity(const glm::vec3& gravity) { world_->setGravity(ToBullet(gravity)); }

void BulletWorld::AskForBounds(PhysicsBody& body) {
  if (body.boundsSlot_ >= 0) return;
  body.boundsSlot_ = static_cast<int>(asked_.bounds.size());
  asked_.bounds.push_back(&body);
}

void BulletWorld::AskForKinematicSave(PhysicsBody& body) {
  if (body.kinematicSlot_ >= 0) return;
  body.kinematicSlot_ = static_cast<int>(asked_.kinematic.size());
  asked_.kinematic.push_back(&body);
}

void BulletWorld::Forget(PhysicsBody& body) {
  if (body.boundsSlot_ >= 0) asked_.bounds[static_cast<std::size_t>(body.boundsSlot_)] = nullptr;
  if (body.kinematicSlot_ >= 0) asked_.kinematic[static_cast<std::size_t>(body.kinematicSlot_)] = nullptr;
  body.boundsSlot_ = body.kinematicSlot_ = -1;
}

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

namespace {

// The single convex part of a body whose compound shape has exactly one child, else nullptr.
const btConvexShape* SingleConvex(const btCollisionObject& object, btTransform& pose) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (!shape || !shape->isCompound()) return nullptr;
  const auto& compound = static_cast<const btCompoundShape&>(*shape);
  if (compound.getNumChildShapes() != 1) return nullptr;
  const btCollisionShape* child = compound.getChildShape(0);
  if (!child->isConvex()) return nullptr;
  const btTransform& world = object.getWorldTransform();
  const btTransform& offset = compound.getChildTransform(0);
  if (offset.getBasis() == btMatrix3x3::getIdentity()) {
    // A part is only ever moved off the body's origin, not turned: the body's basis as it is.
    pose.setBasis(world.getBasis());
    pose.setOrigin(world(offset.getOrigin()));
  } else {
    pose = world * offset;
  }
  return static_cast<const btConvexShape*>(child);
}

// Bullet's contact test runs the full contact algorithm on every body in the box around `body`:
// for a capsule that is inside a box or another capsule, GJK and then EPA for the depth, with
// algorithms and manifolds made and freed each time. A trigger only needs to know whether the
// shapes overlap, so a one-part body against a one-part body with a capsule among them (Bullet
// decides those pairs with GJK anyway) is decided by GJK on the shapes' cores, with their margins
// (a capsule's margin is its radius) added to the distance: the same rounded shapes Bullet's test
// sees, without EPA. A box against a capsule or a sphere (Bullet's own test rounds a box by its
// margin for a sphere too) is decided in closed form on the same rounded shapes (RoundedGap). Every
// other pair, and a GJK that fails, goes through Bullet's own test.
class OverlapScan : public btBroadphaseAabbCallback {
 public:
  OverlapScan(btCollisionWorld& world, btCollisionObject& own, const BulletWorld::BodyFilter& accept,
              TouchingParts& fallback, const std::function<void(PhysicsBody& other, int ownSlot, int otherSlot)>& found)
      : world_(world), own_(own), accept_(accept), fallback_(fallback), found_(found) {
    ownShape_ = SingleConvex(own_, ownPose_);
    if (ownShape_) ownShape_->getAabb(ownPose_, ownMin_, ownMax_);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (other == &own_) return true;
    // The tree's leaves are fattened by Bullet as bodies move; the body's own box in the broad phase
    // holds its shapes (with room), so a box clear of the trigger's shapes holds nothing that meets them.
    if (ownShape_ && !TestAabbAgainstAabb2(ownMin_, ownMax_, proxy->m_aabbMin, proxy->m_aabbMax)) return true;
    PhysicsBody* otherBody = BodyOf(other);
    if (!otherBody) return true;
    // The filter is asked only once the shapes' boxes meet (it reads the scene), or before a test
    // that costs more than it does; it has no effects, so the answer is the same.
    btTransform otherPose;
    const btConvexShape* otherShape = ownShape_ ? SingleConvex(*other, otherPose) : nullptr;
    if (!otherShape || !(Capsule(*ownShape_) || Capsule(*otherShape) || BoxAndRound(*ownShape_, *otherShape))) {
      if (accept_(*otherBody)) world_.contactPairTest(&own_, other, fallback_);
      return true;
    }
    btVector3 otherMin, otherMax;
    otherShape->getAabb(otherPose, otherMin, otherMax);
    if (!TestAabbAgainstAabb2(ownMin_, ownMax_, otherMin, otherMax) || !accept_(*otherBody)) return true;
    if (std::optional<float> gap = RoundedGap(*ownShape_, ownPose_, *otherShape, otherPose)) {
      if (*gap <= 0) Found(*otherBody, *otherShape);
      return true;
    }
    btGjkEpaSolver2::sResults result;
    btVector3 guess = otherPose.getOrigin() - ownPose_.getOrigin();
    if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
    bool separated = btGjkEpaSolver2::Distance(ownShape_, ownPose_, otherShape, otherPose, guess, result);
    if (!separated && result.status == btGjkEpaSolver2::sResults::GJK_Failed) {
      world_.contactPairTest(&own_, other, fallback_);
      return true;
    }
    if (separated && result.distance > ownShape_->getMargin() + otherShape->getMargin()) return true;
    Found(*otherBody, *otherShape);
    return true;
  }

 private:
  static bool Capsule(const btConvexShape& shape) { return shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE; }
  static bool BoxAndRound(const btConvexShape& x, const btConvexShape& y) {
    auto round = [](const btConvexShape& s) {
      return s.getShapeType() == SPHERE_SHAPE_PROXYTYPE || s.getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    };
    return (x.getShapeType() == BOX_SHAPE_PROXYTYPE && round(y)) ||
           (y.getShapeType() == BOX_SHAPE_PROXYTYPE && round(x));
  }
  void Found(PhysicsBody& otherBody, const btConvexShape& otherShape) {
    int ownSlot = ownShape_->getUserIndex(), otherSlot = otherShape.getUserIndex();
    found_(otherBody, ownSlot >= 0 ? ownSlot : 0, otherSlot >= 0 ? otherSlot : 0);
  }

  btCollisionWorld& world_;
  btCollisionObject& own_;
  const BulletWorld::BodyFilter& accept_;
  TouchingParts& fallback_;
  const std::function<void(PhysicsBody& other, int ownSlot, int otherSlot)>& found_;
  const btConvexShape* ownShape_ = nullptr;
  btTransform ownPose_;
  btVector3 ownMin_, ownMax_;
};

}  // namespace

void BulletWorld::Contacts(PhysicsBody& body, const BodyFilter& accept,
                           const std::function<void(PhysicsBody& other, int ownSlot, int otherSlot)>& found) {
  btCollisionObject& own = body.bullet();
  TouchingParts fallback(&own, accept,
                         [&](const btCollisionObjectWrapper& ownLeaf, const btCollisionObjectWrapper& otherLeaf,
                             int ownChild, int otherChild) {
                           PhysicsBody* other = BodyOf(otherLeaf.getCollisionObject());
                           if (other) found(*other, SlotOf(&ownLeaf, ownChild), SlotOf(&otherLeaf, otherChild));
                         });
  // The bodies in the box around `body`, in the order Bullet's own contact test visits them.
  btVector3 min, max;
  own.getCollisionShape()->getAabb(own.getWorldTransform(), min, max);
  OverlapScan scan(*world_, own, accept, fallback, found);
  world_->getBroadphase()->aabbTest(min, max, scan);
}

void BulletWorld::OverlapSphere(const glm::vec3& center, float radius, const BodyFilter& accept,
                                const std::function<void(PhysicsBody& body, int slot)>& found) {
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  btTransform pose;
  pose.setIdentity();
  pose.setOrigin(ToBullet(center));
  probe.setWorldTransform(pose);
  TouchingParts callback(
      &probe, accept,
      [&](const btCollisionObjectWrapper&, const btCollisionObjectWrapper& otherLeaf, int, int otherChild) {
        PhysicsBody* other = BodyOf(otherLeaf.getCollisionObject());
        if (other) found(*other, SlotOf(&otherLeaf, otherChild));
      });
  world_->contactTest(&probe, callback);
}

}  // namespace engine
