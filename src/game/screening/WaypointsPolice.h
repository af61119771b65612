#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class Animator;
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

// The patrol officer. Each ActivePolice sends him from home to route point 1, then at once to the
// `position2` spot (yaw -176 degrees) for 1.5 s of "button", then along points 2 .. L-1, and at
// once back home (yaw -168 degrees), idle. "walk" is true from ActivePolice until he is home.
class WaypointsPolice : public engine::Component {
 public:
  int count = 1;                                            // index in `points` of the point being walked to
  bool start = false;                                       // walks while true
  float speed = 0;                                          // metres per second of scaled game time
  engine::Handle<engine::SceneObject> Waypoints;            // root of the route
  std::vector<engine::Handle<engine::SceneObject>> points;  // the route, root first; read once
  float accuracy = 0.3f;                                    // metres: a point is reached when closer than this
  engine::Handle<engine::Animator> anim;                    // his own animator
  glm::vec3 position1{0.0f};                                // home: his position before his first frame
  engine::Handle<engine::SceneObject> position2;            // the spot of the "button" pause

  WaypointsPolice();

  // Home, route and animator, before the first frame.
  void Start() override;
  void Update() override;

  // Starts a walk (or goes on walking): walking, "walk" true. An officer whose object is inactive
  // (his shift is not the one being played) does nothing.
  void ActivePolice();
  // One walking step: 0 on the step that ends the walk at home, else 1.
  int Move();

  static void Register(engine::ComponentRegistry& registry);

 private:
  static constexpr std::size_t kShortestRoute = 3;  // root, the point before the pause, one after it

  engine::Routine Wait();
  int GoHome();
  void SetBool(const char* parameter, bool value);
  std::string Where() const;
  std::string ShortRoute() const;
};

}  // namespace game
