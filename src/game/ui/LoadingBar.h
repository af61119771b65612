#pragma once

#include <memory>
#include <string>

#include "platform/core/AsyncLoad.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

// The loading bar and percentage label that every screen shows while a scene loads: the HUD, the
// main menu and the level selection. The bar's fill image is the first child of the slider's
// second child ("Fill Area/Fill"), as content builds a slider.
class LoadingBar {
 public:
  // The bar's share for a load progress: the loader reports 0..0.9 until the new scene takes over,
  // so 0.9 already fills the bar.
  static float Fraction(float progress);
  // "50%" for a fraction of 0.5: whole percent, no decimals.
  static std::string PercentText(float fraction);
  // Sets the fill image and the label; a missing bar or label is skipped.
  static void Show(engine::ui::Slider* bar, engine::ui::Text* label, float fraction);
  // Once a frame until `load` is done: the load's progress on the bar and the label. Await it in a
  // routine of the screen's component, which owns it from then on.
  static engine::Routine Follow(std::shared_ptr<engine::AsyncLoad> load, engine::Handle<engine::ui::Slider> bar,
                                engine::Handle<engine::ui::Text> label);
};

}  // namespace game
