#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Invokes Action when an object tagged "Player" enters this object's trigger volume.
class TriggerPlayerEvents : public engine::Component {
 public:
  engine::EventList Action;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
