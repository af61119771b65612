#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// An event list that other lists call through InvokeEvents.
class PublicEvents : public engine::Component {
 public:
  engine::EventList Event;

  void InvokeEvents() { Event.Invoke(); }

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
