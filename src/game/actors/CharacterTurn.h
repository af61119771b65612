#pragma once

namespace engine {
class Transform;
}

namespace game {

// The characters' turn towards a target about the vertical axis.
class CharacterTurn {
 public:
  // Rotates `self` from its rotation towards the heading that looks at `target` (no pitch, no
  // roll) by frame time x `rate`, clamped to 1; nothing without a target or when the target stands
  // straight above or below.
  static void Step(engine::Transform& self, const engine::Transform* target, float rate);
};

}  // namespace game
