#pragma once

#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// An overlay that hides itself 4 seconds of game time after its screen starts.
class load : public engine::Component {
 public:
  // Deactivates the overlay's own object now.
  void NOW();

  void Start() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Routine HideLater();
};

}  // namespace game
