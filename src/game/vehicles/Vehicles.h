#pragma once

#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The common base of the vehicle managers (CarManager, BikeManager); it adds nothing.
class Vehicles : public engine::Component {
 public:
  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
