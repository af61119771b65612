#pragma once

#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Spins its object without end about its own x, y or z axis (the first of them set), at `speed`
// degrees per second of scaled time; Clock_Wise turns it the other way.
class Fan : public engine::Component {
 public:
  float speed = 250;
  bool x = false;
  bool y = false;
  bool z = false;
  bool Clock_Wise = false;
  int c = 1;  // direction: -1 clockwise, else +1

  Fan();
  void Start() override;
  void Update() override;
  // Reverses the spin.
  void Change_Rotation();

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
