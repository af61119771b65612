/*
 * Turns wheel components, tuning and driver controls into the settings of one raycast vehicle.
 * Each FixedUpdate gathers the usable wheels, reports problems, adds or removes the physics
 * action, configures it, reads the controls and ends in the kit's Step; Update copies the
 * resulting wheel poses onto the visuals. wheels_ and specs_ are filled in the same order, and
 * that shared index ties a component to its simulated wheel. The physics world owns the action, so
 * action_ is checked against it before use in each fixed step.
 */
#include "platform/vehicles/WheeledVehicle.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicles/IControlSource.h"
#include "platform/vehicles/VehicleWheel.h"

namespace engine::vehicles {

namespace {
constexpr float kGravity = 9.81f;
// A wheel carries at most this many times the vehicle's whole weight.
constexpr float kMaxLoadPerWheel = 3.0f;
}  // namespace

WheeledVehicle::WheeledVehicle() { ReceiveCallbacks(kFixedUpdate | kUpdate); }

void WheeledVehicle::StartDriving() { driven = true; }

void WheeledVehicle::StopDriving() {
  driven = false;
  // Cleared here as well as in FixedUpdate, so that controls() is neutral at once.
  controls_ = DriverControls{};
}

void WheeledVehicle::PlaceAtExit(SceneObject* passenger) {
  if (!passenger) return;
  SceneObject* exit = exitPoint.Get();
  // The fallback is a point in the vehicle's own frame, so it turns and tilts with the vehicle.
  glm::vec3 at = exit ? exit->transform().position() : transform().TransformPoint(glm::vec3(-2, 0, 0));
  glm::vec3 forward = transform().forward();
  // Only the yaw is taken over, so a passenger leaving a tilted vehicle still stands upright.
  float yaw = std::atan2(forward.x, forward.z);
  passenger->transform().SetPosition(at);
  passenger->transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  if (Rigidbody* body = passenger->GetComponent<Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

Rigidbody* WheeledVehicle::Chassis() const {
  Rigidbody* body = sceneObject().GetComponent<Rigidbody>();
  return body && body->enabled() && !body->isKinematic && body->Problem().empty() ? body : nullptr;
}

// Negative in reverse, and sideways sliding adds nothing. It reads a Rigidbody that Chassis()
// would refuse, too.
float WheeledVehicle::forwardSpeed() const {
  Rigidbody* body = sceneObject().GetComponent<Rigidbody>();
  return body ? glm::dot(body->velocity(), transform().forward()) : 0.0f;
}

bool WheeledVehicle::ready() const { return usable_ && action_ && action_->built(); }

// Forgetting the last report lets the same problem be warned about again after re-enabling.
void WheeledVehicle::OnEnable() { reported_.clear(); }

void WheeledVehicle::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(engine()); world && action_) world->RemoveAction(action_);
  action_ = nullptr;
}

// Compares the whole text, so a lasting problem is logged once and a changed one again. An empty
// text is remembered too: a problem that goes away and returns gives a new warning.
void WheeledVehicle::Report(const std::string& problems) {
  if (problems == reported_) return;
  reported_ = problems;
  if (!problems.empty()) Log::Warning(problems);
}

void WheeledVehicle::Gather() {
  found_.clear();
  wheels_.clear();
  specs_.clear();
  problems_.clear();
  sceneObject().GetComponentsInChildren<VehicleWheel>(found_);
  const Transform& root = transform();
  for (VehicleWheel* wheel : found_) {
    if (!wheel->enabled()) continue;
    if (std::string problem = wheel->Problem(); !problem.empty()) {
      problems_ +=
          fmt::format("VehicleWheel on '{}': {}; the wheel is left out. ", wheel->sceneObject().Path(), problem);
      continue;
    }
    // Taken from world space into the root's frame, so the wheel may sit at any depth below the
    // root.
    glm::vec3 connection = root.InverseTransformPoint(wheel->transform().position());
    // `steered` fills WheelSpec::front. Both lists must grow together, or the indices no longer
    // match.
    specs_.push_back(WheelSpec{connection, wheel->radius, wheel->suspensionRestLength, wheel->steered});
    wheels_.emplace_back(wheel);
  }
  // The messages are made only when something is wrong: a steady step allocates nothing.
  if (!Chassis()) {
    problems_ += className() + " on '" + sceneObject().Path() +
                 "': needs a dynamic Rigidbody with valid settings on its object; it cannot move";
  } else if (std::string problem = WheelCountProblem(wheels_.size()); !problem.empty()) {
    problems_ += className() + " on '" + sceneObject().Path() + "': " + problem + "; it cannot move";
  }
  // Each left-out wheel's message ends in a space, which is dropped when no message about the
  // vehicle follows.
  if (!problems_.empty() && problems_.back() == ' ') problems_.pop_back();
  // A left-out wheel does not stop the vehicle by itself; the remaining count decides.
  usable_ = Chassis() && WheelCountProblem(wheels_.size()).empty();
}

void WheeledVehicle::FixedUpdate() {
  PhysicsWorld* world = PhysicsWorld::Of(engine());
  if (!world) return;
  Gather();
  Report(problems_);
  if (!usable_) {
    if (action_) world->RemoveAction(action_);
    action_ = nullptr;
    return;
  }
  // The world is asked, rather than the pointer tested, because the world owns the action and may
  // no longer have it.
  if (!world->HasAction(action_))
    action_ = static_cast<RaycastVehicle*>(&world->AddAction(std::make_unique<RaycastVehicle>(sceneObject())));
  // Not null here: usable_ was worked out from Chassis() in this same step.
  Rigidbody* body = Chassis();
  SuspensionTuning tuning;
  tuning.stiffness = suspensionStiffness;
  tuning.compressionDamping = suspensionCompression;
  tuning.relaxationDamping = suspensionDamping;
  tuning.travel = suspensionTravel;
  tuning.frictionSlip = frictionSlip;
  tuning.rollInfluence = rollInfluence;
  // The limit follows the mass: 1000 kg gives 1000 * 9.81 * 3 = 29430 N per wheel.
  tuning.maxForce = body->mass * kGravity * kMaxLoadPerWheel;
  action_->Configure(specs_, tuning);

  if (driven) {
    InputControls own(input::Input::For(engine()).axes());
    // source_ is a plain pointer, so whoever set it must keep it alive or set nullptr first. `own`
    // lives only to the end of this block, and so must the reference.
    const IControlSource& source = source_ ? *source_ : own;
    controls_.throttle = std::clamp(source.GetAxis(throttleAxis), -1.0f, 1.0f);
    controls_.steer = std::clamp(source.GetAxis(steerAxis), -1.0f, 1.0f);
    controls_.brake = source.GetButton(brakeButton);
    // The handbrake is not written in this branch; an override that uses it has to set it on every
    // step, released as well as pressed.
    ReadExtraControls(source);
  } else {
    controls_ = DriverControls{};
  }
  // Runs without a driver too, with neutral controls, so the kit still sets its wheels.
  Step(engine().time().fixedDeltaTime, *action_);
}

void WheeledVehicle::Update() { PlaceVisuals(); }

void WheeledVehicle::PlaceVisuals() {
  if (!ready()) return;
  const std::vector<WheelState>& states = action_->wheels();
  // Gather refills wheels_ while the action keeps the states, so the loop stops at the shorter
  // list.
  for (std::size_t i = 0; i < wheels_.size() && i < states.size(); ++i) {
    VehicleWheel* wheel = wheels_[i].Get();
    SceneObject* visual = wheel ? wheel->visual.Get() : nullptr;
    if (!visual) continue;
    visual->transform().SetPosition(states[i].pose.position);
    visual->transform().SetRotation(states[i].pose.rotation);
  }
}

void WheeledVehicle::TurnSteering(float targetDegrees, float seconds) {
  float step = std::max(0.0f, steerSpeed) * seconds;
  // Clamping the change avoids overshoot: at 150°/s and 0.02 s the step is 3°, so from 33° toward
  // 35° it moves just 2°. A negative steerSpeed counts as 0 and holds the angle, which also keeps
  // the clamp's bounds in order.
  steerAngle_ += std::clamp(targetDegrees - steerAngle_, -step, step);
}

void WheeledVehicle::SetUpright() {
  glm::vec3 forward = transform().forward();
  forward.y = 0;
  if (glm::length(forward) < 1e-3f) forward = transform().up() * glm::vec3(1, 0, 1);  // nose up or down
  // Forward and up are perpendicular, so both cannot be vertical; this covers a degenerate
  // rotation and keeps normalize from dividing by zero.
  if (glm::length(forward) < 1e-3f) forward = glm::vec3(0, 0, 1);
  forward = glm::normalize(forward);
  float yaw = std::atan2(forward.x, forward.z);
  transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  // The lift gives the turned body room above the ground before it settles on its wheels.
  transform().SetPosition(transform().position() + glm::vec3(0, 0.5f, 0));
  if (Rigidbody* body = sceneObject().GetComponent<Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
  fallenFor_ = 0;
}

void WheeledVehicle::RightWhenFallen(float seconds) {
  // 0.2 is the cosine of about 78.5° of tilt.
  bool over = transform().up().y < 0.2f;
  Rigidbody* body = sceneObject().GetComponent<Rigidbody>();
  bool slow = !body || glm::length(body->velocity()) < 1.0f;
  // Only an unbroken spell counts: one step upright or at 1 m/s or more starts it again from 0.
  // Without a Rigidbody the vehicle counts as slow.
  fallenFor_ = over && slow ? fallenFor_ + seconds : 0.0f;
  if (rightAfterSeconds > 0 && fallenFor_ >= rightAfterSeconds) SetUpright();
}

void WheeledVehicle::Register(ComponentRegistry& registry) {
  registry.Add<WheeledVehicle>("WheeledVehicle")
      .Abstract()
      .Field("throttleAxis", &WheeledVehicle::throttleAxis)
      .Field("steerAxis", &WheeledVehicle::steerAxis)
      .Field("brakeButton", &WheeledVehicle::brakeButton)
      .Field("driven", &WheeledVehicle::driven)
      .Field("engineForce", &WheeledVehicle::engineForce)
      .Field("brakeForce", &WheeledVehicle::brakeForce)
      .Field("topSpeed", &WheeledVehicle::topSpeed)
      .Field("reverseSpeed", &WheeledVehicle::reverseSpeed)
      .Field("maxSteerAngle", &WheeledVehicle::maxSteerAngle)
      .Field("steerSpeed", &WheeledVehicle::steerSpeed)
      .Field("rollingResistance", &WheeledVehicle::rollingResistance)
      .Field("suspensionStiffness", &WheeledVehicle::suspensionStiffness)
      .Field("suspensionCompression", &WheeledVehicle::suspensionCompression)
      .Field("suspensionDamping", &WheeledVehicle::suspensionDamping)
      .Field("suspensionTravel", &WheeledVehicle::suspensionTravel)
      .Field("frictionSlip", &WheeledVehicle::frictionSlip)
      .Field("rollInfluence", &WheeledVehicle::rollInfluence)
      .Field("exitPoint", &WheeledVehicle::exitPoint)
      .Field("rightAfterSeconds", &WheeledVehicle::rightAfterSeconds)
      .State<float>("speed", [](const WheeledVehicle& v) { return v.forwardSpeed(); })
      .State<float>("steering", [](const WheeledVehicle& v) { return v.steering(); })
      .Operation("StartDriving", &WheeledVehicle::StartDriving)
      .Operation("StopDriving", &WheeledVehicle::StopDriving)
      .Operation("PlaceAtExit", &WheeledVehicle::PlaceAtExit);
}

}  // namespace engine::vehicles
