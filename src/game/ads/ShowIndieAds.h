#pragma once

#include "platform/core/Component.h"
#include "platform/gui/IGuiHandler.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Developer panel: one button per network's ad, in a column at x 700 (500 by 70 each, the first
// at y 300, each next 150 lower).
class ShowIndieAds : public engine::Component, public engine::gui::IGuiHandler {
 public:
  void OnGUI(engine::gui::IImmediateGui& gui) override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
