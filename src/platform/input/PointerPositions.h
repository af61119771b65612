#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace engine {
class Engine;
}

namespace engine::input {

class Input;

// Where a UI pointer is, and what is under it. A pointer id is a touch's finger id, or -1 for the
// mouse (and for events sent from code, which then read the mouse).
class PointerPositions {
 public:
  // Screen pixels (origin bottom-left); nullopt for a finger that is not down, or one that ended or
  // was cancelled this frame.
  static std::optional<glm::vec2> Find(const Input& input, int pointerId);
  // True when the pointer is over a UI widget that takes pointer hits (a raycast-target Graphic whose
  // CanvasGroups block raycasts). False for a finger that is not down.
  static bool IsOverUi(Engine& engine, int pointerId);
};

}  // namespace engine::input
