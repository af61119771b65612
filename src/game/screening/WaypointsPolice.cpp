/*
 * Walks an officer along a route, pauses him at a button and puts him back at his post. Start
 * records the post and reads the route; ActivePolice sets start, and while that is set Update
 * calls Move. On reaching point 1 Move clears start and leaves it to Wait to set it again after
 * the pause. Past the last point GoHome ends the trip and resets count for the next one.
 */
#include "game/screening/WaypointsPolice.h"

#include <string>

#include "game/screening/Route.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {
constexpr double kButtonPause = 1.5;  // seconds of scaled game time at position2
constexpr float kPauseYaw = -176.0f;  // degrees, facing the button
constexpr float kHomeYaw = -168.0f;   // degrees, facing his post
}  // namespace

WaypointsPolice::WaypointsPolice() { ReceiveCallbacks(engine::kUpdate); }

std::string WaypointsPolice::Where() const { return "WaypointsPolice on '" + sceneObject().Path() + "'"; }

void WaypointsPolice::Start() {
  // Taken before he moves, because GoHome puts him back exactly here.
  position1 = transform().position();
  points = CollectRoute(Waypoints.Get());
  anim = engine::Handle<engine::Animator>(sceneObject().GetComponent<engine::Animator>());
  if (!anim) engine::Log::Warning(Where() + ": no Animator; \"walk\" and \"button\" are not shown");
}

void WaypointsPolice::Update() {
  if (start) Move();
}

void WaypointsPolice::ActivePolice() {
  // Each shift has its officer and the investigate button calls them all: only the officer of the
  // shift being played answers; the others are off duty (and have not read their routes).
  if (!sceneObject().activeInHierarchy()) return;
  if (points.size() < kShortestRoute) {
    engine::Log::Warning(Where() + ": " + ShortRoute());
    return;
  }
  // Set only after the route check, so a short route leaves him standing without the walk
  // animation.
  start = true;
  SetBool("walk", true);
}

std::string WaypointsPolice::ShortRoute() const {
  return "the route has " + std::to_string(points.size()) + " points, fewer than the " +
         std::to_string(kShortestRoute) + " a walk needs; he stays where he is";
}

// Does one step of the trip. Gives 1 while the trip goes on and 0 when it has ended or cannot be
// made; Update ignores the value.
int WaypointsPolice::Move() {
  // Checked again because Move and start are both registered and can be used without going through
  // ActivePolice.
  if (points.size() < kShortestRoute) {
    engine::Log::Warning(Where() + ": " + ShortRoute());
    start = false;
    SetBool("walk", false);
    return 0;
  }
  // Targets begin at index 1. Testing count < 1 first keeps a negative count from turning into a
  // huge index in the cast, and the last test catches a point that no longer exists.
  if (count < 1 || static_cast<std::size_t>(count) >= points.size() || !points[static_cast<std::size_t>(count)]) {
    engine::Log::Warning(Where() + ": no route point " + std::to_string(count) + " to walk to; he goes home");
    return GoHome();
  }
  engine::SceneObject* target = points[static_cast<std::size_t>(count)].Get();
  if (glm::distance(transform().position(), target->transform().position()) < accuracy) {
    ++count;
    // count has just been raised, so 2 means point 1 was reached. Clearing start also skips the
    // walking step further down in this same call.
    if (count == 2) {
      start = false;
      if (engine::SceneObject* spot = position2.Get()) transform().SetPosition(spot->transform().position());
      else
        engine::Log::Warning(Where() + ": no position2; he pauses where he is");
      transform().SetLocalEulerAngles({0.0f, kPauseYaw, 0.0f});
      StartRoutine(Wait());
      SetBool("button", true);
    }
    // With four points count runs 1, 2 (the pause), 3, 4; 4 equals the size, so the trip is over.
    if (static_cast<std::size_t>(count) >= points.size()) return GoHome();
  }
  if (start) {
    // Read again because count may have gone up since target was looked up.
    target = points[static_cast<std::size_t>(count)].Get();
    if (!target) return 1;  // reported and sent home on the next step
    WalkTowards(transform(), target->transform().position(), speed * engine().time().deltaTime);
  }
  return 1;
}

// Sets him down at his post in one jump instead of walking him there. With count back at 1 the
// next trip begins at the first target.
int WaypointsPolice::GoHome() {
  start = false;
  SetBool("walk", false);
  transform().SetPosition(position1);
  transform().SetLocalEulerAngles({0.0f, kHomeYaw, 0.0f});
  count = 1;
  return 0;
}

engine::Routine WaypointsPolice::Wait() {
  co_await engine::WaitForSeconds(kButtonPause);
  SetBool("button", false);
  // Move resumes from the next Update on. The "walk" parameter was not cleared for the pause, so
  // it need not be set again.
  start = true;
}

// Does nothing without an Animator, which Start has already logged, so the walk itself works
// without animation.
void WaypointsPolice::SetBool(const char* parameter, bool value) {
  if (engine::Animator* animator = anim.Get()) animator->SetBool(parameter, value);
}

void WaypointsPolice::Register(engine::ComponentRegistry& registry) {
  // Move is registered through a wrapper that drops its int result.
  registry.Add<WaypointsPolice>("WaypointsPolice")
      .Field("count", &WaypointsPolice::count)
      .Field("start", &WaypointsPolice::start)
      .Field("speed", &WaypointsPolice::speed)
      .Field("Waypoints", &WaypointsPolice::Waypoints)
      .Field("points", &WaypointsPolice::points)
      .Field("accuracy", &WaypointsPolice::accuracy)
      .Field("anim", &WaypointsPolice::anim)
      .Field("position1", &WaypointsPolice::position1)
      .Field("position2", &WaypointsPolice::position2)
      .Operation("ActivePolice", &WaypointsPolice::ActivePolice)
      .Call("Move", [](WaypointsPolice& officer) { officer.Move(); });
}

}  // namespace game
