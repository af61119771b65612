/*
 * Runs Bullet's raycast vehicle on a scene object's dynamic body. Configure and SetWheelControls
 * only store values; BeforeStep builds the Bullet objects when the wheels, tuning, body or world
 * have changed, and copies the controls into them. During the world step the Action updates the
 * vehicle, and AfterStep copies contact, pose and skid back out. Each fixed step therefore needs
 * BeforeStep, the world step and AfterStep in that order. Wheel specs, controls, states and
 * Bullet's wheels all share one index.
 */
#include "platform/vehicles/RaycastVehicle.h"

#include <algorithm>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine::vehicles {

namespace {
constexpr int kRight = 0, kUp = 1, kForward = 2;  // the chassis frame: +x right, +y up, +z forward
}  // namespace

// Wheel rays through our world's filters: solid colliders on the chassis's collision layers only.
class RaycastVehicle::Raycaster : public btVehicleRaycaster {
 public:
  Raycaster(PhysicsWorld& world, SceneObject& chassis) : world_(world), chassis_(&chassis) {}

  // Returning null tells Bullet that the wheel is in the air; result is filled in only on a hit.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    SceneObject* chassis = chassis_.Get();
    if (!chassis) return nullptr;
    LayerMask mask = world_.CollisionMask(chassis->layer());
    auto accept = [&](const PhysicsBody& body) {
      if (body.kind() == BodyKind::Trigger || !mask.Contains(body.layer())) return false;
      SceneObject* object = body.object();
      // Leaves out the chassis and everything below it, so a wheel's ray does not take the
      // vehicle's own colliders for ground.
      return object && object != chassis && !object->IsDescendantOf(*chassis);
    };
    BulletWorld::RayHit hit;
    if (!world_.bulletWorld().Raycast(ToGlm(from), ToGlm(to), accept, hit)) return nullptr;
    result.m_hitPointInWorld = ToBullet(hit.point);
    result.m_hitNormalInWorld = ToBullet(hit.normal);
    result.m_distFraction = hit.fraction;
    return hit.body;  // Bullet only tests it for null: every ground counts as fixed
  }

 private:
  PhysicsWorld& world_;
  Handle<SceneObject> chassis_;
};

// What Bullet steps in place of the vehicle: a chassis at rest with no wheel driving sleeps, and
// its rays are not cast.
class RaycastVehicle::Action : public btActionInterface {
 public:
  explicit Action(btRaycastVehicle& vehicle) : vehicle_(vehicle) {}
  void updateAction(btCollisionWorld*, btScalar step) override {
    if (vehicle_.getRigidBody()->isActive()) vehicle_.updateVehicle(step);
  }
  void debugDraw(btIDebugDraw*) override {}

 private:
  btRaycastVehicle& vehicle_;
};

RaycastVehicle::RaycastVehicle(SceneObject& chassis) : chassis_(&chassis) {}

// Bullet's world keeps a plain pointer to the action, so it has to be taken out before the action
// is destroyed.
RaycastVehicle::~RaycastVehicle() {
  if (action_ && world_) world_->bulletWorld().bullet().removeAction(action_.get());
}

void RaycastVehicle::Configure(const std::vector<WheelSpec>& wheels, const SuspensionTuning& tuning) {
  // Calling this again with equal values costs nothing and keeps the current controls and wheel
  // states. A real change resets both and has the next BeforeStep rebuild the vehicle.
  if (wheels == specs_ && tuning == tuning_) return;
  specs_ = wheels;
  tuning_ = tuning;
  controls_.assign(specs_.size(), Controls{});
  states_.assign(specs_.size(), WheelState{});
  dirty_ = true;
}

void RaycastVehicle::SetWheelControls(std::size_t wheel, float engineForce, float brakeForce, float steering,
                                      float grip) {
  // An index beyond the configured wheels is ignored. Accepted values wait in controls_ until
  // BeforeStep and stay in force until they are set again.
  if (wheel >= controls_.size()) return;
  controls_[wheel] = Controls{engineForce, std::max(0.0f, brakeForce), steering, std::max(0.0f, grip)};
}

int RaycastVehicle::groundedWheels() const {
  return static_cast<int>(
      std::count_if(states_.begin(), states_.end(), [](const WheelState& w) { return w.grounded; }));
}

// Taken apart in reverse order of building: the world points to the action, the action refers to
// the vehicle, and the vehicle uses the raycaster. Specs, controls and states are kept, so the
// vehicle can be built again.
void RaycastVehicle::Drop() {
  if (action_ && world_) world_->bulletWorld().bullet().removeAction(action_.get());
  action_.reset();
  vehicle_.reset();
  raycaster_.reset();
  world_ = nullptr;
  bodySerial_ = 0;
}

void RaycastVehicle::Build(PhysicsWorld& world, PhysicsBody& body) {
  Drop();
  btRigidBody* chassis = btRigidBody::upcast(&body.bullet());
  SceneObject* object = chassis_.Get();
  // Leaving here keeps vehicle_ null, so BeforeStep tries again on the next step.
  if (!chassis || !object || specs_.empty()) return;
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = tuning_.stiffness;
  tuning.m_suspensionCompression = tuning_.compressionDamping;
  tuning.m_suspensionDamping = tuning_.relaxationDamping;
  // Bullet wants this one in centimetres: a travel of 0.15 m becomes 15.
  tuning.m_maxSuspensionTravelCm = tuning_.travel * 100.0f;
  tuning.m_frictionSlip = tuning_.frictionSlip;
  tuning.m_maxSuspensionForce = tuning_.maxForce;
  raycaster_ = std::make_unique<Raycaster>(world, *object);
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
  vehicle_->setCoordinateSystem(kRight, kUp, kForward);
  for (const WheelSpec& spec : specs_) {
    // The suspension points down the chassis's y axis and the axle along -x. Wheels are added in
    // the order of specs_, which is what makes Bullet's wheel index match controls_ and states_.
    btWheelInfo& wheel = vehicle_->addWheel(ToBullet(spec.connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                            spec.suspensionRestLength, spec.radius, tuning, spec.front);
    wheel.m_rollInfluence = tuning_.rollInfluence;
  }
  vehicle_->resetSuspension();
  // A sleeping chassis would make the Action skip its update, so a newly built vehicle starts
  // awake.
  chassis->setActivationState(ACTIVE_TAG);
  action_ = std::make_unique<Action>(*vehicle_);
  world.bulletWorld().bullet().addAction(action_.get());
  world_ = &world;
  // Remembers which body the vehicle was built on, so BeforeStep can notice when the object has
  // been given another one.
  bodySerial_ = body.serial();
  dirty_ = false;
}

void RaycastVehicle::BeforeStep(PhysicsWorld& world, float seconds) {
  SceneObject* object = chassis_.Get();
  PhysicsBody* body = object ? world.DynamicBodyOf(*object) : nullptr;
  if (!body || specs_.empty()) {
    // Without a dynamic body there is nothing to drive. The vehicle is dropped here and built
    // again once a body is back.
    if (vehicle_) Drop();
    return;
  }
  if (dirty_ || !vehicle_ || body->serial() != bodySerial_ || world_ != &world) Build(world, *body);
  if (!vehicle_) return;
  bool driving = false;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const Controls& c = controls_[i];
    btWheelInfo& wheel = vehicle_->getWheelInfo(static_cast<int>(i));
    // Bullet brakes with an impulse per step; steering turns the wheel about +y, which with +z
    // forward and +x right turns it to the right.
    wheel.m_engineForce = c.engineForce;
    // A brake of 5000 N over a 0.02 s step becomes an impulse of 100 N s, so the braking force
    // does not depend on the step length.
    wheel.m_brake = c.brakeForce * seconds;
    wheel.m_frictionSlip = tuning_.frictionSlip * c.grip;
    // Only a change of steering wakes the chassis; holding the wheels turned lets a parked vehicle
    // fall asleep.
    if (wheel.m_steering != c.steering) driving = true;
    wheel.m_steering = c.steering;
    if (c.engineForce != 0) driving = true;
  }
  // Needed before the step, because the Action does nothing for a sleeping body, and engine force
  // alone would then never move it.
  if (driving) vehicle_->getRigidBody()->activate(true);
}

void RaycastVehicle::AfterStep(PhysicsWorld&) {
  // With no vehicle built, the states keep their last values.
  if (!vehicle_) return;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    int index = static_cast<int>(i);
    const btWheelInfo& wheel = vehicle_->getWheelInfo(index);
    WheelState& state = states_[i];
    state.grounded = wheel.m_raycastInfo.m_isInContact;  // before updateWheelTransform, which clears it
    // Passing false places the wheel from the chassis's own transform at the end of the step
    // rather than from Bullet's interpolated one.
    vehicle_->updateWheelTransform(index, false);
    const btTransform& pose = wheel.m_worldTransform;
    state.pose = Pose{ToGlm(pose.getOrigin()), ToGlm(pose.getRotation())};
    state.suspensionLength = wheel.m_raycastInfo.m_suspensionLength;
    state.skid = wheel.m_skidInfo;
  }
}

}  // namespace engine::vehicles
