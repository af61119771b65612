#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// A celebration on a panel: every child with a RectTransform is a piece of confetti that falls
// through the object's rectangle with a sway, over and over while the object is shown. Runs on
// unscaled time (the end of a screening stops game time).
class Confetti : public engine::Component {
 public:
  float fallSeconds = 2.4f;  // one fall from the top to the bottom
  float sway = 40.0f;        // reference pixels either side

  Confetti();
  void OnEnable() override;
  void Update() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  float time_ = 0;
  std::vector<glm::vec2> homes_;  // each piece's authored position
};

}  // namespace game
