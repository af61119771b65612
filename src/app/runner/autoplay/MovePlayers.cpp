/*
 * Moves the player towards the marked target, on foot or in a vehicle, by setting axes and buttons
 * on the PlayContext. Sees stores raw pointers that Play uses unchecked, so Play must follow a
 * successful Sees in the same frame. The walker follows a path from WalkPlanner and replans when
 * the target changes or the walk goes wrong; the driver has no path and steers by the bearing to
 * the target. Both judge headway by comparing a distance with the one noted at an earlier check on
 * the game clock.
 */
#include "app/runner/autoplay/MovePlayers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/runner/autoplay/PlayContext.h"
#include "app/runner/autoplay/SceneReading.h"
#include "game/actors/CameraManager.h"
#include "game/actors/GroundMechanics.h"
#include "game/story/LookAtTrigger.h"
#include "game/ui/UIManager.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/vehicles/WheeledVehicle.h"

namespace runner {

namespace {

constexpr float kWaypointReached = 0.45f;  // metres (flat) from a path point that count as there
constexpr float kOffPath = 2.5f;           // metres from the next point that call for a new plan
constexpr double kHeadwayCheck = 1.5;      // game seconds between two headway checks
constexpr float kGetOutNear = 16.0f;       // metres from a target that takes no vehicle: stop here

// Height is left out, so a point directly above another is 0 m away.
float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

std::string Where(const glm::vec3& p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return text;
}

// The stick's push that walks along world direction `d` (flat) for the camera the stick is read
// against: the player moves v * camera forward (flattened) + h * camera right.
glm::vec2 StickFor(const glm::vec3& d, engine::SceneObject* camera) {
  // World axes stand in when there is no camera: forward is +Z and right is +X.
  glm::vec3 f{0, 0, 1}, r{1, 0, 0};
  if (camera) {
    f = camera->transform().forward();
    r = camera->transform().right();
    f.y = 0;
    r.y = 0;
    // A camera looking straight down has almost no flat forward, and normalising that would divide
    // by about zero.
    if (glm::length(f) < 1e-4f) f = {0, 0, 1};
    f = glm::normalize(f);
  }
  // Solve v * f + h * r = d in the floor plane.
  const float det = f.x * r.z - f.z * r.x;
  // Forward and right are nearly parallel on the floor, so there is no solution; the world
  // direction is used as it is.
  if (std::abs(det) < 1e-4f) return {d.x, d.z};
  // Example: with forward (1,0,0), right (0,0,-1) and d (0,0,1), det is -1, v is 0 and h is -1, a
  // full push to the left.
  const float v = (d.x * r.z - d.z * r.x) / det;
  const float h = (f.x * d.z - f.z * d.x) / det;
  glm::vec2 push{h, v};
  const float length = glm::length(push);
  return length > 1e-4f ? push / length : glm::vec2(0.0f);
}

bool TakesVehicle(engine::SceneObject& target, const engine::SceneObject& vehicle) {
  auto* trigger = target.GetComponent<game::LookAtTrigger>();
  if (!trigger) return false;
  // The tag may sit on a parent of the vehicle's object, so the whole chain upwards is tried.
  for (const engine::SceneObject* part = &vehicle; part; part = part->parent())
    if (std::find(trigger->TriggerTags.begin(), trigger->TriggerTags.end(), part->tag()) != trigger->TriggerTags.end())
      return true;
  return false;
}

// The shown GET OUT button of the vehicle control sets.
engine::SceneObject* ExitButton(PlayContext& context) {
  if (!context.ui) return nullptr;
  for (const auto* set : {&context.ui->CarControls, &context.ui->BikeControls})
    for (const auto& handle : *set) {
      engine::SceneObject* controls = handle.Get();
      if (!controls || !controls->activeInHierarchy()) continue;
      engine::SceneObject* exit = FindChildNamed(*controls, "Exit");
      auto* button = exit ? exit->GetComponent<engine::ui::Button>() : nullptr;
      if (button && exit->activeInHierarchy() && button->IsInteractable()) return exit;
    }
  return nullptr;
}

}  // namespace

bool OnFootPlayer::Sees(PlayContext& context) {
  MarkerView marker = ShownMarker(context.engine());
  walker_ = marker.player;
  target_ = marker.target;
  return walker_ && target_ && walker_->GetComponent<game::GroundMechanics>();
}

// Resetting plannedTarget_ makes the next Play plan afresh. The planner itself stays and is reused
// for the same walker.
void OnFootPlayer::Leave(PlayContext& context) {
  context.ReleaseControls();
  path_.clear();
  plannedTarget_.Reset();
}

void OnFootPlayer::Replan(PlayContext& context, const glm::vec3& from, const glm::vec3& goal) {
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(context.engine());
  // Nothing is recorded here, so the condition that asked for a plan still holds on the next
  // frame.
  if (!physics) return;
  if (!planner_ || plannedWalker_.Get() != walker_) planner_ = std::make_unique<WalkPlanner>(*physics, walker_);
  plannedWalker_ = walker_;
  plannedTarget_ = target_;
  plannedGoal_ = goal;
  path_ = planner_->Plan(from, goal);
  next_ = 0;
  checkAt_ = context.now() + kHeadwayCheck;
  checkDistance_ = path_.empty() ? 0.0f : Flat(from, path_.front());
}

void OnFootPlayer::Play(PlayContext& context) {
  const glm::vec3 at = walker_->transform().position();
  const glm::vec3 goal = target_->transform().position();
  // A target that drifts up to 2 m keeps its path; a larger move or a new target replans and
  // forgets earlier stalls.
  if (plannedTarget_.Get() != target_ || Flat(goal, plannedGoal_) > 2.0f) {
    stalls_ = 0;
    Replan(context, at, goal);
  }
  while (next_ < path_.size() && Flat(at, path_[next_]) < kWaypointReached) ++next_;
  const std::string aim = target_->Path() + " at " + Where(goal) + ", " +
                          std::to_string(static_cast<int>(Flat(at, goal))) + " m from the player at " + Where(at);
  // An empty path lands here too, so a failed plan still walks straight at the target.
  if (next_ >= path_.size()) {
    // At the end of the plan: straight for the target, then plan again if that gets nowhere.
    waiting_ = "the player on foot to reach the marker " + aim +
               (planner_ && !planner_->reachesGoal() ? " (no path found to it)" : "");
    glm::vec3 d = goal - at;
    d.y = 0;
    if (glm::length(d) > 1e-3f) {
      glm::vec2 push = StickFor(glm::normalize(d), nullptr);
      if (auto* cameras = game::CameraManager::Instance(); cameras && cameras->CameraBrain.Get())
        push = StickFor(glm::normalize(d), &cameras->CameraBrain.Get()->sceneObject());
      context.SetAxis("Horizontal", push.x);
      context.SetAxis("Vertical", push.y);
    }
    // Replan pushes checkAt_ forward, which spaces these attempts 1.5 game seconds apart.
    if (context.now() >= checkAt_) Replan(context, at, goal);
    return;
  }
  waiting_ = "the player on foot to walk its path to the marker " + aim;

  // Aim a little ahead along the path, so that the walk does not zigzag from cell to cell.
  const std::size_t aimAt = std::min(next_ + 2, path_.size() - 1);
  // In a path of 10 points, next_ 4 aims at point 6, while next_ 9 stays at 9, the last index.
  glm::vec3 d = path_[aimAt] - at;
  d.y = 0;
  engine::SceneObject* camera = nullptr;
  if (auto* cameras = game::CameraManager::Instance(); cameras && cameras->CameraBrain.Get())
    camera = &cameras->CameraBrain.Get()->sceneObject();
  glm::vec2 push = glm::length(d) > 1e-3f ? StickFor(glm::normalize(d), camera) : glm::vec2(0.0f);
  context.SetAxis("Horizontal", push.x);
  context.SetAxis("Vertical", push.y);
  context.SetButton("Run", true);
  // Jump is let go before the stall check below, which may press it again; a jump is thus a short
  // press while the path is being walked.
  context.SetButton("Jump", false);

  const float toNext = Flat(at, path_[next_]);
  if (toNext > kOffPath) {
    Replan(context, at, goal);
    return;
  }
  if (context.now() >= checkAt_) {
    // Progress means at least 0.3 m closer: from 2.0 m at the last check, 1.8 m now still counts
    // as a stall.
    if (toNext > checkDistance_ - 0.3f) {
      // No headway: something is in the way (a passenger, a kerb). Jump and think again.
      ++stalls_;
      // Odd stalls jump and even ones only replan, so the two remedies alternate.
      context.SetButton("Jump", stalls_ % 2 == 1);
      Replan(context, at, goal);
      return;
    }
    checkAt_ = context.now() + kHeadwayCheck;
    checkDistance_ = toNext;
  }
}

bool VehiclePlayer::Sees(PlayContext& context) {
  MarkerView marker = ShownMarker(context.engine());
  vehicle_ = marker.player ? marker.player->GetComponent<engine::vehicles::WheeledVehicle>() : nullptr;
  target_ = marker.target;
  return vehicle_ && target_ && vehicle_->driven;
}

void VehiclePlayer::Leave(PlayContext& context) { context.ReleaseControls(); }

void VehiclePlayer::Play(PlayContext& context) {
  const engine::Transform& body = vehicle_->sceneObject().transform();
  const glm::vec3 at = body.position();
  const glm::vec3 goal = target_->transform().position();
  const glm::vec3 d = goal - at;
  const float distance = Flat(at, goal);
  const float speed = vehicle_->forwardSpeed();
  const std::string aim = target_->Path() + " at " + Where(goal) + ", " + std::to_string(static_cast<int>(distance)) +
                          " m from " + vehicle_->sceneObject().Path() + " at " + Where(at);

  const float side = glm::dot(d, body.right()), ahead = glm::dot(d, body.forward());
  // A target 10 m ahead and 3 m to the right gives about 0.29 radians, so steer is about 0.49.
  // Full lock starts at 0.6 radians, and beyond 1.2 the throttle halves for the turn.
  const float angle = std::atan2(side, ahead);  // radians, positive to the right
  float steer = std::clamp(angle / 0.6f, -1.0f, 1.0f);
  float throttle = std::abs(angle) > 1.2f ? 0.5f : 1.0f;
  bool brake = false;

  const bool takesVehicle = TakesVehicle(*target_, vehicle_->sceneObject());
  if (!takesVehicle && distance < kGetOutNear) {
    waiting_ = "the vehicle to stop near " + aim + " (the target takes no vehicle) and the GET OUT button";
    throttle = 0;
    brake = true;
    // Until the vehicle is nearly still and the button is shown, control falls through and the
    // brake stays on.
    if (std::abs(speed) < 0.5f) {
      if (engine::SceneObject* exit = ExitButton(context)) {
        // The controls are released before the click, and the return skips the writes below that
        // would set them again.
        context.ReleaseControls();
        context.Click(exit);
        return;
      }
    }
  } else {
    waiting_ = "the vehicle to reach the marker " + aim;
  }

  if (context.now() < reverseUntil_) {
    throttle = -1;
    // Backing up reverses the effect of the wheels, so the flipped steering keeps turning the nose
    // towards the target.
    steer = -steer;
    brake = false;
  } else if (context.now() >= checkAt_) {
    // Going from 40.0 m to 39.8 m at a speed of 0.2 counts as blocked and backs up for 1.5 game
    // seconds. Requiring throttle leaves out a deliberate stop.
    if (throttle > 0 && distance > checkDistance_ - 0.5f && std::abs(speed) < 1.0f) reverseUntil_ = context.now() + 1.5;
    checkAt_ = context.now() + kHeadwayCheck;
    checkDistance_ = distance;
  }
  // The vehicle supplies its own axis and button names, unlike the fixed ones used on foot.
  context.SetAxis(vehicle_->steerAxis, steer);
  context.SetAxis(vehicle_->throttleAxis, throttle);
  context.SetButton(vehicle_->brakeButton, brake);
}

}  // namespace runner
