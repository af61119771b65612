/*
 * Groups one engine's colliders and Rigidbodies by scene object and drives Bullet with them.
 * Attach and Detach maintain the groups, which objects_ owns and byObject_ indexes by handle key.
 * FixedStep prepares the groups, steps Bullet, lets the noted groups and the actions react, then
 * passes the trigger overlaps to contacts_. Queries rebuild dirty groups before they ask Bullet,
 * so changes made between steps are seen. Layer and hierarchy rules reach Bullet as filter
 * callbacks.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/IPhysicsAction.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Holds attached worlds only: the constructor adds a world and the destructor takes it out, so the
// raw pointers stay valid.
std::vector<PhysicsWorld*>& Worlds() {
  static std::vector<PhysicsWorld*> worlds;
  return worlds;
}

// A layer serves both as an index into layerCollisions_ and as a shift count, so a negative or too
// large one must be stopped before either use.
bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

// Bodies of one object, or of an object and its descendants, never pair: a child's colliders move
// with their parent's body.
bool SameHierarchy(const PhysicsBody& a, const PhysicsBody& b) {
  if (a.objectId() == b.objectId()) return true;
  SceneObject* objectA = a.object();
  SceneObject* objectB = b.object();
  // A body whose object() is null counts as related and so never pairs; the null tests must come
  // before the dereferences.
  return !objectA || !objectB || objectA->IsDescendantOf(*objectB) || objectB->IsDescendantOf(*objectA);
}

}  // namespace

// The callback holds a pointer to this world, so the world must stay at one address while bullet_
// lives.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), bullet_(std::make_unique<BulletWorld>([this](const PhysicsBody& a, const PhysicsBody& b) {
        return SolverPair(a, b);
      })) {
  // All bits set: each layer starts out colliding with every layer, itself included.
  layerCollisions_.fill(0xFFFFFFFFu);
  // This check must run before the world enters the list, or it would find itself. An idle world
  // keeps attached_ false, which makes Attach, Detach and the destructor return early and leave
  // the first world's registration alone.
  if (Of(engine)) {
    Log::Error("PhysicsWorld: this engine already has a physics world; the new one stays idle");
    return;
  }
  // Must be set before the Attach calls below, which do nothing without it.
  attached_ = true;
  Worlds().push_back(this);
  engine_.AddSystem(this);
  // Components are collected first and attached after the visit, so that nothing is attached while
  // the engine's objects are being walked. A handle that yields null is skipped, because
  // dynamic_cast of null is null.
  std::vector<Handle<Component>> awake;
  engine_.VisitActive([&](SceneObject& object) {
    for (auto& component : object.components())
      if (component->isActiveAndEnabled()) awake.emplace_back(component.get());
  });
  for (auto& handle : awake) {
    if (auto* collider = dynamic_cast<Collider*>(handle.Get())) Attach(*collider);
    if (auto* rigidbody = dynamic_cast<Rigidbody*>(handle.Get())) Attach(*rigidbody);
  }
}

PhysicsWorld::~PhysicsWorld() {
  if (!attached_) return;
  engine_.RemoveSystem(this);
  auto& worlds = Worlds();
  worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
  contacts_.Clear();
  actions_.clear();  // before the bodies they refer to
  // The index holds raw pointers into objects_, so it is emptied first. bullet_ is a member and
  // outlives both, since this body runs before members are destroyed.
  byObject_.clear();
  objects_.clear();
}

// Matches by the engine's address. An idle second world is never returned, as it is not in the
// list.
PhysicsWorld* PhysicsWorld::Of(const Engine& engine) {
  for (PhysicsWorld* world : Worlds())
    if (&world->engine_ == &engine) return world;
  return nullptr;
}

glm::vec3 PhysicsWorld::gravity() const { return bullet_->gravity(); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) { bullet_->SetGravity(gravity); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
  if (ignore) {
    // Both entries change so that the table stays symmetric and LayersCollide gives one answer for
    // either argument order. Ignoring layers 2 and 5 clears bit 5 of entry 2 and bit 2 of entry 5.
    layerCollisions_[layerA] &= ~(1u << layerB);
    layerCollisions_[layerB] &= ~(1u << layerA);
  } else {
    layerCollisions_[layerA] |= 1u << layerB;
    layerCollisions_[layerB] |= 1u << layerA;
  }
  MarkAllDirty();  // rebuilt bodies drop the solver pairs that Bullet keeps
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return (layerCollisions_[layerA] & (1u << layerB)) != 0;
}

// BulletWorld only asks about pairs that hold a dynamic body.
bool PhysicsWorld::SolverPair(const PhysicsBody& a, const PhysicsBody& b) const {
  // Triggers get no solver response; their overlaps are searched for separately in
  // FindTriggerPairs.
  if (a.kind() == BodyKind::Trigger || b.kind() == BodyKind::Trigger) return false;
  return LayersCollide(a.layer(), b.layer()) && !SameHierarchy(a, b);
}

bool PhysicsWorld::TriggerPairAllowed(const PhysicsBody& trigger, const PhysicsBody& other) const {
  // A Rigidbody on either side is enough; two bodies without one are refused whatever their
  // layers.
  if (!trigger.hasRigidbody() && !other.hasRigidbody()) return false;
  return LayersCollide(trigger.layer(), other.layer()) && !SameHierarchy(trigger, other);
}

PhysicsObject* PhysicsWorld::FindObject(const SceneObject& object) const {
  auto it = byObject_.find(object.handleId().key());
  return it == byObject_.end() ? nullptr : it->second;
}

PhysicsObject& PhysicsWorld::ObjectFor(SceneObject& object) {
  if (PhysicsObject* found = FindObject(object)) return *found;
  // Each PhysicsObject has its own allocation, so the pointer in byObject_ and the returned
  // reference survive growth of the vector.
  objects_.push_back(std::make_unique<PhysicsObject>(object));
  byObject_[object.handleId().key()] = objects_.back().get();
  return *objects_.back();
}

void PhysicsWorld::DropIfEmpty(PhysicsObject& object) {
  if (!object.empty()) return;
  // The key is read while the object still exists; the next line destroys it and leaves the
  // caller's reference dangling. Erasing keeps the remaining objects in attach order.
  byObject_.erase(object.objectId().key());
  std::erase_if(objects_, [&](const std::unique_ptr<PhysicsObject>& o) { return o.get() == &object; });
}

void PhysicsWorld::Attach(Collider& collider) {
  if (!attached_) return;
  ObjectFor(collider.sceneObject()).Add(collider);
}

void PhysicsWorld::Detach(Collider& collider) {
  if (!attached_) return;
  if (PhysicsObject* object = FindObject(collider.sceneObject())) {
    object->Remove(collider);
    DropIfEmpty(*object);
  }
  // Runs even when no PhysicsObject was found, so no contact keeps a detached collider.
  contacts_.Remove(collider);
}

void PhysicsWorld::Attach(Rigidbody& rigidbody) {
  if (!attached_) return;
  ObjectFor(rigidbody.sceneObject()).Add(rigidbody);
}

void PhysicsWorld::Detach(Rigidbody& rigidbody) {
  if (!attached_) return;
  // Contacts are kept per collider, so unlike the Collider overload this one leaves contacts_
  // alone.
  if (PhysicsObject* object = FindObject(rigidbody.sceneObject())) {
    object->Remove(rigidbody);
    DropIfEmpty(*object);
  }
}

void PhysicsWorld::RebuildDirty() {
  float fixedDelta = engine_.time().fixedDeltaTime;
  for (auto& object : objects_)
    if (object->dirty()) object->Refresh(*bullet_, fixedDelta);
}

void PhysicsWorld::MarkAllDirty() {
  for (auto& object : objects_) object->MarkDirty();
}

void PhysicsWorld::FixedStep(Engine& engine) {
  float fixedDelta = engine.time().fixedDeltaTime;
  // One pass, while each object's components are at hand: the same as every Refresh before every
  // BeforeStep, since a BeforeStep moves only its own object's transform, and a body that a later
  // Refresh builds starts from the pose its own BeforeStep takes straight after.
  // The objects visited after the step are noted as each is prepared (it is at hand then): in a
  // crowd, reading a flag of every object once more costs a fetch of every object.
  afterStep_.clear();
  // Refilled on each step and read again by FindTriggerPairs, so that search depends on this loop
  // having run first.
  triggers_.clear();
  for (auto& object : objects_) {
    object->PrepareStep(*bullet_, fixedDelta);
    if (object->needsAfterStep()) afterStep_.push_back(object.get());
    if (object->trigger()) triggers_.push_back(object.get());
  }
  // Actions run once every body is prepared. Indexing with a fresh size() on each turn lets a
  // callback add an action: the vector may reallocate, and the new action is still reached in this
  // pass.
  for (std::size_t i = 0; i < actions_.size(); ++i) actions_[i]->BeforeStep(*this, fixedDelta);
  bullet_->Step(fixedDelta);
  for (PhysicsObject* object : afterStep_) object->AfterStep();
  for (std::size_t i = 0; i < actions_.size(); ++i) actions_[i]->AfterStep(*this);
  // Bounds are refreshed after the last code that may move bodies and before the overlap search
  // that relies on them.
  bullet_->RefreshBounds();
  FindTriggerPairs();
  // The search is finished before Update runs, so callbacks cannot disturb it.
  contacts_.Update(triggerPairs_);
}

void PhysicsWorld::FindTriggerPairs() {
  foundPairs_.clear();
  triggerPairs_.clear();
  for (PhysicsObject* object : triggers_) {
    PhysicsBody* trigger = object->trigger();
    // Asked again because actions have run since triggers_ was filled.
    if (!trigger) continue;
    // Two captures at most: std::function keeps such a lambda inline instead of on the heap.
    bullet_->Contacts(
        *trigger, [this, trigger](const PhysicsBody& other) { return TriggerPairAllowed(*trigger, other); },
        [this, trigger](PhysicsBody& other, int ownSlot, int otherSlot) {
          Collider* a = trigger->collider(ownSlot);
          Collider* b = other.collider(otherSlot);
          if (!a || !b) return;
          // Ordering the keys makes both directions equal: colliders with keys 7 and 3 give low 3
          // and high 7 whichever trigger found the other. The stored pair keeps the finder's own
          // collider first.
          std::uint64_t ka = a->handleId().key(), kb = b->handleId().key();
          FoundPair found{std::min(ka, kb), std::max(ka, kb), foundPairs_.size(),
                          TriggerPair{Handle<Collider>(a), Handle<Collider>(b)}};
          // A pair of parts is mostly reported several times in a row; the sort below drops the rest.
          if (!foundPairs_.empty() && foundPairs_.back().low == found.low && foundPairs_.back().high == found.high)
            return;
          foundPairs_.push_back(found);
        });
  }
  // Suppose (3,7) is found at 0, (1,9) at 1 and (3,7) again at 2. This sort gives (1,9), (3,7) at
  // 0, (3,7) at 2; unique keeps the first of each run, dropping the one found at 2.
  auto byKeyThenOrder = [](const FoundPair& x, const FoundPair& y) {
    return std::tie(x.low, x.high, x.order) < std::tie(y.low, y.high, y.order);
  };
  auto sameKey = [](const FoundPair& x, const FoundPair& y) { return x.low == y.low && x.high == y.high; };
  std::sort(foundPairs_.begin(), foundPairs_.end(), byKeyThenOrder);
  foundPairs_.erase(std::unique(foundPairs_.begin(), foundPairs_.end(), sameKey), foundPairs_.end());
  // Back to the order of discovery, here (3,7) then (1,9), so that the result does not follow
  // handle key values.
  std::sort(foundPairs_.begin(), foundPairs_.end(),
            [](const FoundPair& x, const FoundPair& y) { return x.order < y.order; });
  for (const FoundPair& found : foundPairs_) triggerPairs_.push_back(found.pair);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask layerMask,
                           RaycastHit& hit, QueryTriggers triggers) {
  float length = glm::length(direction);
  // The negated comparisons also reject NaN. An infinite maxDistance passes and is cut to
  // kMaxRayDistance below.
  if (!(length > 0) || !std::isfinite(length) || !(maxDistance > 0)) return false;
  RebuildDirty();
  float distance = std::min(maxDistance, kMaxRayDistance);
  // Dividing by the length makes the direction's size irrelevant: (0,0,2) with a distance of 10
  // ends 10 metres along z, and a hit at fraction 0.25 is then 2.5 metres away.
  glm::vec3 to = origin + direction / length * distance;
  // Handed to the query instead of being applied to its result, since a refused body must not hide
  // an accepted one behind it.
  auto accept = [&](const PhysicsBody& body) {
    return layerMask.Contains(body.layer()) && (triggers == QueryTriggers::Collide || body.kind() != BodyKind::Trigger);
  };
  BulletWorld::RayHit found;
  if (!bullet_->Raycast(origin, to, accept, found)) return false;
  Collider* collider = found.body->collider(found.slot);
  if (!collider) return false;
  // hit is written only from here on; every false return leaves it as the caller passed it.
  hit.point = found.point;
  hit.normal = found.normal;
  hit.distance = found.fraction * distance;
  hit.collider = collider;
  hit.object = &collider->sceneObject();
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask layerMask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> found;
  // A zero, negative, NaN or infinite radius gives an empty result.
  if (!(radius > 0) || !std::isfinite(radius)) return found;
  RebuildDirty();
  auto accept = [&](const PhysicsBody& body) {
    return layerMask.Contains(body.layer()) && (triggers == QueryTriggers::Collide || body.kind() != BodyKind::Trigger);
  };
  bullet_->OverlapSphere(center, radius, accept, [&](PhysicsBody& body, int slot) {
    Collider* collider = body.collider(slot);
    // A collider can be reported more than once; the search keeps its first place in the result.
    if (collider && std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
  });
  return found;
}

void PhysicsWorld::SyncTransforms() {
  // Bodies must be up to date before they follow the scene, and the bounds come last because the
  // poses have just moved.
  RebuildDirty();
  for (auto& object : objects_) object->FollowScene();
  bullet_->RefreshBounds();
}

void PhysicsWorld::DrawLine(const glm::vec3& from, const glm::vec3& to, const Color& color, float durationSeconds) {
  // Between frames a line belongs to the next one, so that it is drawn at least once.
  std::int64_t frame = engine_.time().frameCount + (engine_.stepping() ? 0 : 1);
  // With frameCount at 41, a line drawn while stepping is filed under 41 and one drawn between
  // frames under 42.
  debugLines_.Add(from, to, color, durationSeconds, engine_.time().time, frame);
}

void PhysicsWorld::DrawRay(const glm::vec3& origin, const glm::vec3& direction, const Color& color,
                           float durationSeconds) {
  DrawLine(origin, origin + direction, color, durationSeconds);
}

IPhysicsAction& PhysicsWorld::AddAction(std::unique_ptr<IPhysicsAction> action) {
  // The action must not be null, as it is dereferenced below. The returned reference stays good
  // until RemoveAction destroys the action.
  actions_.push_back(std::move(action));
  return *actions_.back();
}

void PhysicsWorld::RemoveAction(const IPhysicsAction* action) {
  std::erase_if(actions_, [&](const std::unique_ptr<IPhysicsAction>& a) { return a.get() == action; });
}

bool PhysicsWorld::HasAction(const IPhysicsAction* action) const {
  // Only addresses are compared, so the pointer is never dereferenced; null gives false.
  return action && std::any_of(actions_.begin(), actions_.end(),
                               [&](const std::unique_ptr<IPhysicsAction>& a) { return a.get() == action; });
}

PhysicsBody* PhysicsWorld::DynamicBodyOf(const SceneObject& object) {
  PhysicsObject* found = FindObject(object);
  if (!found) return nullptr;
  // Refreshes this one object, so a Rigidbody attached since the last step can already have its
  // body.
  if (found->dirty()) found->Refresh(*bullet_, engine_.time().fixedDeltaTime);
  PhysicsBody* body = found->solid();
  return body && body->kind() == BodyKind::Dynamic ? body : nullptr;
}

LayerMask PhysicsWorld::CollisionMask(int layer) const {
  // An unknown layer collides with nothing, in line with LayersCollide.
  return ValidLayer(layer) ? LayerMask(layerCollisions_[layer]) : LayerMask(0u);
}

std::size_t PhysicsWorld::bulletObjectCount() const { return bullet_->objectCount(); }

// Uses the same clock and frame counter that DrawLine files lines under.
void PhysicsWorld::LateFrame(Engine& engine) { debugLines_.Prune(engine.time().time, engine.time().frameCount); }

}  // namespace engine
