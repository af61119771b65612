#pragma once

#include <glm/glm.hpp>

#include <array>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// How a root canvas covers the screen.
//   StretchToScreen: the rectangle is referenceResolution, stretched over the screen on each axis
//     (text and buttons squash when the screen's shape differs from the reference).
//   ScaleWithScreenSize: one scale for both axes, from the screen's width and height against the
//     reference's, blended by matchWidthOrHeight (0 the widths, 1 the heights, 0.5 halfway on a
//     log scale); the rectangle is the screen divided by that scale, so it has the screen's shape,
//     and widgets anchored to its edges follow the edges.
//   Expand: one scale for both axes, the largest at which the whole reference rectangle fits on
//     the screen; the rectangle is at least the reference on both axes, so a layout made for the
//     reference never overlaps or leaves the screen (it gains room on the longer side).
enum class CanvasScaleMode { StretchToScreen, ScaleWithScreenSize, Expand };

// The root of a HUD drawn over the screen, spanning it whole; widgets below it lay out inside its
// rectangle, (0,0)..Size() in reference pixels. A Canvas below another Canvas lays out like any
// other widget and sorts with its root canvas.
class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  int sortingOrder = 0;  // higher draws on top of lower; equal orders keep hierarchy order
  CanvasScaleMode scaleMode = CanvasScaleMode::StretchToScreen;
  float matchWidthOrHeight = 0.5f;  // ScaleWithScreenSize: 0 match widths .. 1 match heights

  // Screen pixels per reference pixel on each axis, for a screen of `screenSize` pixels.
  glm::vec2 ScaleFor(glm::vec2 screenSize) const;
  // The rectangle's size in reference pixels on that screen.
  glm::vec2 SizeFor(glm::vec2 screenSize) const;
  // The same for the engine's screen (Application::screenSize).
  glm::vec2 Size() const;

  static void Register(ComponentRegistry& registry);
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::CanvasScaleMode> {
  static constexpr std::array names{"StretchToScreen", "ScaleWithScreenSize", "Expand"};
};
}  // namespace engine
