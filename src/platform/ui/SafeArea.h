#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// Fits its object to the part of the screen that no notch, rounded corner or system bar covers
// (Application::safeAreaMin..safeAreaMax), in place of a RectTransform: the safe area's fractions
// of the screen are taken of the parent's rectangle, so it belongs directly under a root canvas,
// or on the root canvas's own object, which then lays out all its widgets inside the safe area.
// Widgets anchored to its edges then keep clear of the notch. `extraMargin` reference pixels are
// kept free on every side as well.
class SafeArea : public Component {
 public:
  float extraMargin = 0;

  Rect Fit(const Rect& parent) const;

  static void Register(ComponentRegistry& registry);
};

}  // namespace engine::ui
