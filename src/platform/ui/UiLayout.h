#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/ui/Rect.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Canvas;

// The layout model of 2D widgets. A root canvas spans (0,0)..Canvas::Size(). Each object
// below it with a RectTransform places its rectangle inside its parent's rectangle (anchors,
// pivot, anchoredPosition, sizeDelta); an object with an enabled SafeArea takes the safe part of
// its parent's rectangle; an object with neither fills its parent. The x and y of an
// object's Transform localScale scale it and everything below it about its pivot; the rest of the
// Transform (position, rotation) does not move widgets. Results are in reference pixels of the
// root canvas, origin bottom-left, y up.
class UiLayout {
 public:
  // An object's rectangle in its own unscaled coordinates, and the map from those coordinates to
  // the root canvas: canvas = offset + scale * local.
  struct Frame {
    Rect local;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
    Rect CanvasRect() const;
  };

  static Frame CanvasFrame(const Canvas& canvas);
  static Frame ChildFrame(const Frame& parent, const SceneObject& child);

  // The outermost Canvas on `object` or above it, enabled or not; nullptr when there is none.
  static Canvas* RootCanvas(const SceneObject& object);
  // The rectangle of `object` in reference pixels of its root canvas; nullopt outside every canvas.
  static std::optional<Rect> RectOf(const SceneObject& object);
  // A screen point (pixels, origin bottom-left) in reference pixels of `canvas`, which covers the
  // whole screen (see Canvas::SizeFor).
  static glm::vec2 ScreenToCanvas(glm::vec2 screenPoint, glm::vec2 screenSize, const Canvas& canvas);
};

}  // namespace engine::ui
