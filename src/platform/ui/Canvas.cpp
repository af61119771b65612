/*
 * Derives a scale and a layout rectangle from the screen size; for a reference of at least 1 on
 * each axis, rectangle times scale gives back the screen.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace engine::ui {

glm::vec2 Canvas::ScaleFor(glm::vec2 screenSize) const {
  // The floor of 1 on both sizes prevents a division by zero here and a log2 of zero below, for
  // example with a minimized window.
  const glm::vec2 reference = glm::max(referenceResolution, glm::vec2(1.0f));
  const glm::vec2 screen = glm::max(screenSize, glm::vec2(1.0f));
  const glm::vec2 perAxis = screen / reference;
  if (scaleMode == CanvasScaleMode::StretchToScreen) return perAxis;
  if (scaleMode == CanvasScaleMode::Expand) return glm::vec2(std::min(perAxis.x, perAxis.y));
  // Blending on a log scale makes halfway between a width that doubles and a height that halves
  // a scale of 1, as it should be.
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // With a 1920x1080 reference, a 3840x1080 screen and match 0.5, the axes give 2 and 1, the scale
  // is 2^0.5 = 1.41, and SizeFor returns about 2715x764.
  const float scale = std::exp2(std::log2(perAxis.x) * (1.0f - match) + std::log2(perAxis.y) * match);
  return glm::vec2(scale);
}

glm::vec2 Canvas::SizeFor(glm::vec2 screenSize) const {
  if (scaleMode == CanvasScaleMode::StretchToScreen) return referenceResolution;
  return glm::max(screenSize, glm::vec2(1.0f)) / ScaleFor(screenSize);
}

glm::vec2 Canvas::Size() const { return SizeFor(engine().application().screenSize); }

void Canvas::Register(ComponentRegistry& registry) {
  registry.Add<Canvas>("Canvas")
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace engine::ui
