#pragma once

#include <glm/glm.hpp>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace engine::render {

// The object whose MeshRenderer a tap on the 3D view lands on: the nearest hit along the main
// camera's ray through `screenPoint` (pixels, origin bottom-left, y up) on a screen of
// `screenSize` pixels, against each shape's box in its own space. nullptr when the scene has no
// main camera or the ray meets nothing. For tools (the scene inspector's pick), not for gameplay:
// gameplay asks physics.
SceneObject* PickObject(const Engine& engine, glm::vec2 screenPoint, glm::vec2 screenSize);

}  // namespace engine::render
