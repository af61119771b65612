#pragma once

#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Closes a promotion panel with the back key: its object deactivates in the frame the key is
// released.
class GoAwayAtEscapeKey : public engine::Component {
 public:
  GoAwayAtEscapeKey();
  void Update() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
