#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Lifecycle relay: one list for each of creation (once), every enabling, the first frame (once)
// and every disabling (deactivation and destruction included).
class EventTriggers : public engine::Component {
 public:
  engine::EventList OnCreateEvent;
  engine::EventList OnActivateEvent;
  engine::EventList OnStartEvent;
  engine::EventList OnDeactivateEvents;

  void Awake() override { OnCreateEvent.Invoke(); }
  void OnEnable() override { OnActivateEvent.Invoke(); }
  void Start() override { OnStartEvent.Invoke(); }
  void OnDisable() override { OnDeactivateEvents.Invoke(); }

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
