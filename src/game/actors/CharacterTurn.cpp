/*
 * Turns a character part of the way towards a target's heading on each call, by slerp from its
 * present rotation to a pure yaw.
 */
#include "game/actors/CharacterTurn.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace game {

void CharacterTurn::Step(engine::Transform& self, const engine::Transform* target, float rate) {
  if (!target) return;
  glm::vec3 d = target->position() - self.position();
  d.y = 0;
  if (glm::length(d) < 1e-6f) return;
  // Measured from +z, so a target at d = (1, 0, 0) gives 90 degrees.
  const glm::quat yaw = glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0, 1, 0));
  // At rate 5 a frame of 0.02 s covers 0.1 of the remaining turn.
  const float t = std::clamp(self.sceneObject().engine().time().deltaTime * rate, 0.0f, 1.0f);
  self.SetRotation(t >= 1 ? yaw : glm::normalize(glm::slerp(self.rotation(), yaw, t)));
}

}  // namespace game
