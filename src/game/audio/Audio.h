#pragma once

#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Common base of the audio components that hold settings: the controller and the settings appliers.
class Audio : public engine::Component {
 public:
  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
