#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// An event list that other relays call by reference, set and cleared at run time.
class ConditionalTriggerEvents : public engine::Component {
 public:
  engine::EventList OnConditionEvent;

  void OnEvent() { OnConditionEvent.Invoke(); }

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
