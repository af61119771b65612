#pragma once

#include "platform/core/Component.h"
#include "platform/gui/IGuiHandler.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Developer panel: the game's own ad requests ("Show_Ads", "Show_Rewarded_Ads",
// "Show_Amazon_Ads") and a button that loads the scene "NativeAdScene".
class ShowGameAds : public engine::Component, public engine::gui::IGuiHandler {
 public:
  void OnGUI(engine::gui::IImmediateGui& gui) override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
