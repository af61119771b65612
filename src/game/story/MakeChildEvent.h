#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Carry relay: a matching object that enters becomes a child of this object, and one that leaves
// goes to the top level of the scene (not back to a former parent); world poses are kept. Every
// entry of TriggerTags that the object carries runs the handler once.
class MakeChildEvent : public engine::Component {
 public:
  std::vector<std::string> TriggerTags{"Player"};
  engine::EventList OnEnterEvent;  // after the attach
  engine::EventList OnExitEvent;   // after the detach

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
