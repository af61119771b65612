/*
 * Draws four developer buttons in each GUI pass and runs the matching ad request, or the scene
 * load, for a button pressed in that pass.
 */
#include "game/ads/ShowGameAds.h"

#include "game/ads/AddsCalling.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/gui/IImmediateGui.h"

namespace game {

void ShowGameAds::OnGUI(engine::gui::IImmediateGui& gui) {
  // A column at the left, clear of the network panel's at x 700.
  auto row = [](int i) { return engine::gui::GuiRect{100, 300 + 150 * static_cast<float>(i), 500, 70}; };
  if (gui.Button(row(0), "Show_Ads")) AddsCalling::Show_Ads();
  if (gui.Button(row(1), "Show_Rewarded_Ads")) AddsCalling::Show_Rewarded_Ads();
  if (gui.Button(row(2), "Show_Amazon_Ads")) AddsCalling::Amazon_Show_Ads();
  if (gui.Button(row(3), "NativeAdScene")) engine().scenes().LoadScene("NativeAdScene");
}

void ShowGameAds::Register(engine::ComponentRegistry& registry) { registry.Add<ShowGameAds>("ShowGameAds"); }

}  // namespace game
