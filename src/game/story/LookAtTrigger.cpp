/*
 * Turns the lookers toward an object that enters the trigger, then invokes the enter list; leaving
 * only invokes the exit list and does not turn them back.
 */
#include "game/story/LookAtTrigger.h"

#include <algorithm>
#include <cmath>

#include "game/story/MissingReference.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {
// A frame of 10 ms or more completes the turn at once.
constexpr float kTurnRate = 100;
}  // namespace

glm::quat LookAtTrigger::Heading(const glm::vec3& direction) {
  // With x before z the angle is measured from +z: direction (1, 0, 0) gives 90 degrees, which
  // turns forward to +x. The height difference is ignored, so lookers stay upright.
  return glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0, 1, 0));
}

void LookAtTrigger::TurnLookers(const engine::SceneObject& target) {
  // The turn starts from this relay's rotation and not from each looker's own, so all lookers get
  // the same result.
  const glm::quat from = transform().rotation();
  const glm::quat to = Heading(target.transform().position() - transform().position());
  // A 4 ms frame gives t = 0.4, and the lookers stop 40 percent of the way, since nothing
  // continues the turn in later frames.
  const float t = std::clamp(engine().time().deltaTime * kTurnRate, 0.0f, 1.0f);
  const glm::quat turned = t >= 1 ? to : glm::slerp(from, to, t);
  for (std::size_t i = 0; i < Looker.size(); ++i) {
    if (engine::SceneObject* looker = Looker[i].Get()) looker->transform().SetRotation(turned);
    else
      MissingReference::Report(*this, "Looker[" + std::to_string(i) + "]", "that entry is not turned");
  }
}

void LookAtTrigger::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& entering = other.sceneObject();
  for (const std::string& tag : TriggerTags) {
    if (!entering.CompareTag(tag)) continue;
    TurnLookers(entering);
    OnEnterEvent.Invoke();
  }
}

void LookAtTrigger::OnTriggerExit(engine::Collider& other) {
  for (const std::string& tag : TriggerTags)
    if (other.sceneObject().CompareTag(tag)) OnExitEvent.Invoke();
}

void LookAtTrigger::Register(engine::ComponentRegistry& registry) {
  registry.Add<LookAtTrigger>("LookAtTrigger")
      .Field("TriggerTags", &LookAtTrigger::TriggerTags)
      .Field("Looker", &LookAtTrigger::Looker)
      .Field("OnEnterEvent", &LookAtTrigger::OnEnterEvent)
      .Field("OnExitEvent", &LookAtTrigger::OnExitEvent);
}

}  // namespace game
