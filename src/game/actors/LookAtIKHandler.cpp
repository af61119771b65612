/*
 * Drives the weight of a look-at solver from the angle between the character's facing and the
 * direction to a camera. Enabling and disabling add and remove TickUpdate on the GameManager's
 * tick list, and each tick runs Handler. Handler turns the angle into the look flag and the flag
 * into a goal of 0 or 1, then moves w towards it, so w carries the fade from one tick to the next.
 */
#include "game/actors/LookAtIKHandler.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "game/core/GameManager.h"
#include "game/story/MissingReference.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ik/LookAtIK.h"
#include "platform/render/Camera.h"

namespace game {

void LookAtIKHandler::Start() {
  if (!camera.Get())
    if (engine::SceneObject* main = engine().FindWithTag("MainCamera"))
      camera = engine::Handle<engine::render::Camera>(main->GetComponent<engine::render::Camera>());
  lookAt = engine::Handle<engine::LookAtIK>(sceneObject().GetComponent<engine::LookAtIK>());
  if (!lookAt.Get()) MissingReference::Report(*this, "LookAtIK", "no look-at solver on the object: nothing fades");
}

void LookAtIKHandler::OnEnable() { AddUpdate(); }
void LookAtIKHandler::OnDisable() { RemoveUpdate(); }

void LookAtIKHandler::AddUpdate() {
  // With no GameManager at this moment nothing is registered, and the next attempt comes only with
  // another AddUpdate call.
  if (GameManager* manager = GameManager::Instance()) manager->m_TickUpdate.Append<&LookAtIKHandler::TickUpdate>(this);
}

void LookAtIKHandler::RemoveUpdate() {
  if (GameManager* manager = GameManager::Instance()) manager->m_TickUpdate.Remove<&LookAtIKHandler::TickUpdate>(this);
}

void LookAtIKHandler::TickUpdate() { Handler(); }

void LookAtIKHandler::Handler() {
  engine::render::Camera* cam = camera.Get();
  if (!cam) {
    if (!warned_) MissingReference::Report(*this, "camera", "the look-at does not fade");
    warned_ = true;
    return;
  }
  const glm::vec3 toCamera = cam->transform().position() - transform().position();
  const float length = glm::length(toCamera);
  // A camera on the character itself gives no direction: it counts as straight ahead.
  float a = 0;
  if (length > 1e-6f) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    // With viewAngle at 150, a camera straight to the side gives c = 0 and a = 90, beyond the half
    // angle of 75, so look becomes true.
    const float c = std::clamp(glm::dot(transform().forward(), toCamera / length), -1.0f, 1.0f);
    a = glm::degrees(std::acos(c));
  }
  // The edge of the cone counts as outside; the slack absorbs the rounding of the angle itself.
  look = a >= viewAngle * 0.5f - 1e-3f;
  const float goal = BoolToFloat(look, 1, 0);
  const float step = 2 * engine().time().deltaTime;
  // Takes the goal itself once it is within one step, so w cannot overshoot: a 0.02 second frame
  // allows 0.04, and 0.97 becomes 1, not 1.01.
  w = std::abs(goal - w) <= step ? goal : w + (goal > w ? step : -step);
  if (engine::LookAtIK* solver = lookAt.Get()) solver->SetWeight(w);
}

void LookAtIKHandler::Register(engine::ComponentRegistry& registry) {
  registry.Add<LookAtIKHandler>("LookAtIKHandler")
      .Field("camera", &LookAtIKHandler::camera)
      .Field("viewAngle", &LookAtIKHandler::viewAngle)
      .Field("look", &LookAtIKHandler::look)
      .Field("w", &LookAtIKHandler::w)
      .Operation("AddUpdate", &LookAtIKHandler::AddUpdate)
      .Operation("RemoveUpdate", &LookAtIKHandler::RemoveUpdate);
}

}  // namespace game
