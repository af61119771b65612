#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

// Turn-to-face relay: on a matching enter every looker is turned once, about the vertical axis,
// to the heading from this relay's object to the entering object; the turn is not tracked
// afterwards. Every entry of TriggerTags that the object carries runs the handler once.
class LookAtTrigger : public engine::Component {
 public:
  std::vector<std::string> TriggerTags{"Player"};
  std::vector<engine::Handle<engine::SceneObject>> Looker;
  engine::EventList OnEnterEvent;  // after the turn
  engine::EventList OnExitEvent;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The rotation about +y that points forward (+z) along `direction` seen from above; identity
  // for a vertical or zero direction.
  static glm::quat Heading(const glm::vec3& direction);

  static void Register(engine::ComponentRegistry& registry);

 private:
  void TurnLookers(const engine::SceneObject& target);
};

}  // namespace game
