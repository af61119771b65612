/*
 * Turns a load's progress into a bar fill and a percentage text. Follow repeats this each frame
 * through Show, which takes its text from PercentText.
 */
#include "game/ui/LoadingBar.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace game {

// A progress of 0.45 gives 0.5, shown as "50%"; anything above 0.9 is held at 1.
float LoadingBar::Fraction(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

std::string LoadingBar::PercentText(float fraction) { return fmt::format("{:.0f}%", fraction * 100.0f); }

void LoadingBar::Show(engine::ui::Slider* bar, engine::ui::Text* label, float fraction) {
  if (bar) {
    engine::SceneObject* area = bar->sceneObject().child(1);
    engine::SceneObject* fill = area ? area->child(0) : nullptr;
    if (auto* image = fill ? fill->GetComponent<engine::ui::Image>() : nullptr) image->SetFillAmount(fraction);
  }
  if (label) label->text = PercentText(fraction);
}

engine::Routine LoadingBar::Follow(std::shared_ptr<engine::AsyncLoad> load, engine::Handle<engine::ui::Slider> bar,
                                   engine::Handle<engine::ui::Text> label) {
  // A null load ends the routine at once. Nothing is drawn after isDone turns true, so the last
  // values shown are from the frame before.
  while (load && !load->isDone) {
    Show(bar.Get(), label.Get(), Fraction(load->progress));
    co_await engine::NextFrame();
  }
}

}  // namespace game
