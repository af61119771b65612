#pragma once

#include <string>
#include <vector>

#include "game/screening/Route.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

// Walks one passenger from route point to route point and stops it at its place in the line:
// with `position` p on a route of L points (root included) it stops at point max(1, L - 1 - p).
// A passenger is a scene object tagged "Player" that carries this component; its animator's
// "Idle" is false while it walks and true once it stands.
class WaypointsSystem : public engine::Component {
 public:
  int count = 1;        // index in `points` of the point being walked to
  int position = 0;     // queue position, 0 for the head of the line
  bool start = false;   // walks while true; templates carry true so that a new passenger walks at once
  float speed = 0;      // metres per second of scaled game time
  bool Gender = false;  // read by the run sequence: its female variant when true
  engine::Handle<engine::SceneObject> Waypoints;            // root of the current route
  std::vector<engine::Handle<engine::SceneObject>> points;  // the current route, root first
  float accuracy = 0.3f;                                    // metres: a point is reached when closer than this
  engine::Handle<engine::Animator> anim;                    // the passenger's own animator
  bool drop = false;                                        // carries a forbidden item
  bool Suspicious = false;                                  // suspicious; the scanner clears it when it finds a drop

  WaypointsSystem();

  // Set-up before the first frame: the "travel" route and the own animator.
  void Start() override;
  void Update() override;

  // Resumes the current route: "Idle" false, then walking.
  void MoveQueue();
  // Takes the route under `Waypoints` from its point 1: "Idle" false, then walking.
  void WayPointsUpdate();
  // One walking step: 1 while walking, 0 on the step that stops the passenger.
  int Move();

  static void Register(engine::ComponentRegistry& registry);

 private:
  // Stands still; a non-empty `problem` is logged.
  int Stop(const std::string& problem);
  std::string PastEnd() const;
  std::string MissingPoint() const;
  void SetIdle(bool idle);

  // Walking straight at a point, the passenger faces the same way frame after frame.
  Facing facing_;
};

}  // namespace game
