#pragma once

#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Pause and resume buttons: wired to event lists.
class TimeScale : public engine::Component {
 public:
  void ChangeTimeScale();  // time scale 0
  void NormalTimeScale();  // time scale 1

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
