/*
 * Spins an object by adding a small rotation to its local rotation on each Update. The sign c
 * carries the direction, and Start and Change_Rotation derive it from Clock_Wise.
 */
#include "game/actors/Fan.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

Fan::Fan() { ReceiveCallbacks(engine::kUpdate); }

// Overwrites a value of c that came from content.
void Fan::Start() { c = Clock_Wise ? -1 : 1; }

void Fan::Update() {
  glm::vec3 axis;
  if (x) axis = {1, 0, 0};
  else if (y)
    axis = {0, 1, 0};
  else if (z)
    axis = {0, 0, 1};
  else
    return;
  // At speed 250 a frame of 0.02 s turns the object by 5 degrees.
  const float degrees = engine().time().deltaTime * static_cast<float>(c) * speed;
  engine::Transform& t = transform();
  // Multiplying on the right turns about the object's own axis; normalising keeps rounding errors
  // from building up over endless frames.
  t.localRotation = glm::normalize(t.localRotation * glm::angleAxis(glm::radians(degrees), axis));
}

void Fan::Change_Rotation() {
  Clock_Wise = !Clock_Wise;
  // Update reads only c, so it has to change along with the flag.
  c = Clock_Wise ? -1 : 1;
}

void Fan::Register(engine::ComponentRegistry& registry) {
  registry.Add<Fan>("Fan")
      .Field("speed", &Fan::speed)
      .Field("x", &Fan::x)
      .Field("y", &Fan::y)
      .Field("z", &Fan::z)
      .Field("Clock_Wise", &Fan::Clock_Wise)
      .Field("c", &Fan::c)
      .Operation("Change_Rotation", &Fan::Change_Rotation);
}

}  // namespace game
