#pragma once

#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Empty base of the central manager. Its start and frame callbacks do nothing.
class Manager : public engine::Component {
 public:
  void Start() override {}
  void Update() override {}

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
