#pragma once

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

namespace engine::ui {

// What a pointer event handler learns about the press, release or click.
struct PointerEventData {
  glm::vec2 position{0.0f};       // canvas reference pixels; (0,0) when sent to an object from code
  int pointerId = -1;             // the touch's fingerId, or -1 for the mouse and for code
  SceneObject* target = nullptr;  // the object the event was sent to; valid during the call only
};

}  // namespace engine::ui
