/*
 * Carries the screen's safe area over to the parent rectangle as fractions, then takes the margin
 * off each side.
 */
#include "platform/ui/SafeArea.h"

#include <glm/glm.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace engine::ui {

Rect SafeArea::Fit(const Rect& parent) const {
  const Application& app = engine().application();
  const glm::vec2 screen = glm::max(app.screenSize, glm::vec2(1.0f));
  // The whole parent is used when the safe area has no extent.
  glm::vec2 low(0.0f), high(1.0f);
  if (app.safeAreaMax.x > app.safeAreaMin.x && app.safeAreaMax.y > app.safeAreaMin.y) {
    low = glm::clamp(app.safeAreaMin / screen, glm::vec2(0.0f), glm::vec2(1.0f));
    // Clamping from `low` keeps the corners in order. Safe rows 100..1900 of 2000 give 0.05..0.95.
    high = glm::clamp(app.safeAreaMax / screen, low, glm::vec2(1.0f));
  }
  Rect fitted{parent.min + low * parent.size() + glm::vec2(extraMargin),
              parent.min + high * parent.size() - glm::vec2(extraMargin)};
  // Margins wider than the space collapse the rectangle to zero size instead of inverting it.
  fitted.max = glm::max(fitted.max, fitted.min);
  return fitted;
}

void SafeArea::Register(ComponentRegistry& registry) {
  registry.Add<SafeArea>("SafeArea").Field("extraMargin", &SafeArea::extraMargin);
}

}  // namespace engine::ui
