#pragma once

#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Lets an event list deactivate the object this component is on.
class OffObj : public engine::Component {
 public:
  void OFFOBJECT();

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
