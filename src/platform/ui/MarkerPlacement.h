#pragma once

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

namespace engine::ui {

// Where the HUD shows the marker of one navigation target.
struct MarkerPlacement {
  SceneObject* target = nullptr;
  glm::vec2 position{0.0f};  // reference pixels of the canvas, origin bottom-left
  bool onScreen = false;     // false: the target is off screen or behind; position is on the edge
  // Direction from the canvas centre towards the target on screen, degrees counter-clockwise
  // from +x (0 right, 90 up); for an off-screen marker, the way an arrow should point.
  float angle = 0;
  float distance = 0;  // metres from the player (or, without a player, the camera) to the target
};

}  // namespace engine::ui
