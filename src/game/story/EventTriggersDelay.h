#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Invokes OnActivateEvent EnableDelay seconds (scaled game time) after each enabling; 0 waits
// until the next frame. Disabling first cancels the pending delay.
class EventTriggersDelay : public engine::Component {
 public:
  float EnableDelay = 0;  // seconds
  engine::EventList OnActivateEvent;

  void OnEnable() override { StartRoutine(Delay()); }

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Routine Delay();
};

}  // namespace game
