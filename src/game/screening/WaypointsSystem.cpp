/*
 * Moves a passenger along a list of route points, one step per frame, until its queue position
 * tells it to stand. Start fills the list from the tagged route, MoveQueue and WayPointsUpdate
 * switch the walk on, and Update calls Move while `start` is true. When the walk ends, Move
 * returns through Stop, which clears `start` but leaves `count` and `points` as they were.
 * WayPointsUpdate reads `Waypoints` when it is called, so a new root has to be set before the
 * call.
 */
#include "game/screening/WaypointsSystem.h"

#include <string>

#include <glm/glm.hpp>

#include "game/screening/Route.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

WaypointsSystem::WaypointsSystem() { ReceiveCallbacks(engine::kUpdate); }

void WaypointsSystem::Start() {
  const std::string where = "WaypointsSystem on '" + sceneObject().Path() + "'";
  Waypoints = engine::Handle<engine::SceneObject>(engine().FindWithTag("travel"));
  if (!Waypoints) engine::Log::Warning(where + ": no object tagged \"travel\"; the passenger has no line to walk");
  points = CollectRoute(Waypoints.Get());
  anim = engine::Handle<engine::Animator>(sceneObject().GetComponent<engine::Animator>());
  if (!anim) engine::Log::Warning(where + ": no Animator; \"Idle\" is not shown");
}

void WaypointsSystem::Update() {
  if (start) Move();
}

// `count` stays as it is: after a normal stop it already names the point behind the one just
// reached, so the walk goes on from there.
void WaypointsSystem::MoveQueue() {
  SetIdle(false);
  start = true;
}

void WaypointsSystem::WayPointsUpdate() {
  if (!Waypoints)
    engine::Log::Warning("WaypointsSystem on '" + sceneObject().Path() + "': WayPointsUpdate without a route root");
  // `points` is a snapshot: setting `Waypoints` alone leaves the walk on the old points. Index 0
  // is the root, so the new walk heads for index 1.
  points = CollectRoute(Waypoints.Get());
  count = 1;
  SetIdle(false);
  start = true;
}

int WaypointsSystem::Move() {
  // Signed, so that `length - position` below can drop under 0 instead of wrapping: 3 points and
  // position 5 give -2.
  const int length = static_cast<int>(points.size());
  // Without any route the set-up has already said what is missing.
  if (length == 0) return Stop("");
  if (count < 0) return Stop("point index " + std::to_string(count) + " is below 0");
  if (count >= length) return Stop(PastEnd());
  engine::SceneObject* target = points[static_cast<std::size_t>(count)].Get();
  if (!target) return Stop(MissingPoint());
  // World positions go up the parent chain: each is read once per move.
  engine::Transform& self = sceneObject().transform();
  const glm::vec3 here = self.position();
  glm::vec3 goal = target->transform().position();
  float distance = glm::distance(here, goal);
  if (distance < accuracy) {
    ++count;
    // With 6 points and position 1 the limit is 5: reaching point 4 makes `count` 5 and the
    // passenger stops there. From point 1, a limit of 2 or less stops it at that point.
    if (count >= length - position) return Stop("");
    // Reached only with a queue position below 0: the next point would lie past the route's end.
    if (count >= length) return Stop(PastEnd());
    // The next point becomes the goal within the same step, so no frame is spent standing at a
    // point that is only passed.
    target = points[static_cast<std::size_t>(count)].Get();
    if (!target) return Stop(MissingPoint());
    goal = target->transform().position();
    distance = glm::distance(here, goal);
  }
  // The step length is in metres: speed 2 and a frame of 0.02 s give 0.04.
  WalkTowards(self, here, goal, distance, speed * sceneObject().engine().time().deltaTime, facing_);
  return 1;
}

int WaypointsSystem::Stop(const std::string& problem) {
  start = false;
  SetIdle(true);
  if (!problem.empty())
    engine::Log::Warning("WaypointsSystem on '" + sceneObject().Path() + "': " + problem + "; it stands still");
  return 0;
}

std::string WaypointsSystem::PastEnd() const {
  return "queue position " + std::to_string(position) + " leads past the end of its route of " +
         std::to_string(points.size()) + " points";
}

std::string WaypointsSystem::MissingPoint() const {
  return "route point " + std::to_string(count) + " no longer exists";
}

void WaypointsSystem::SetIdle(bool idle) {
  if (engine::Animator* animator = anim.Get()) animator->SetBool("Idle", idle);
}

void WaypointsSystem::Register(engine::ComponentRegistry& registry) {
  registry.Add<WaypointsSystem>("WaypointsSystem")
      .Field("count", &WaypointsSystem::count)
      .Field("position", &WaypointsSystem::position)
      .Field("start", &WaypointsSystem::start)
      .Field("speed", &WaypointsSystem::speed)
      .Field("Gender", &WaypointsSystem::Gender)
      .Field("Waypoints", &WaypointsSystem::Waypoints)
      .Field("points", &WaypointsSystem::points)
      .Field("accuracy", &WaypointsSystem::accuracy)
      .Field("anim", &WaypointsSystem::anim)
      .Field("drop", &WaypointsSystem::drop)
      .Field("Suspicious", &WaypointsSystem::Suspicious)
      .Operation("MoveQueue", &WaypointsSystem::MoveQueue)
      .Operation("WayPointsUpdate", &WaypointsSystem::WayPointsUpdate)
      .Call("Move", [](WaypointsSystem& walker) { walker.Move(); });
}

}  // namespace game
