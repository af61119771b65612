/*
 * Moves a panel's children down in an endless loop while the panel is enabled. OnEnable restarts
 * the clock and records the children's positions, and Update works out each position from that
 * record and the clock, not from the previous frame, so errors do not add up.
 */
#include "game/ui/Confetti.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace game {

Confetti::Confetti() { ReceiveCallbacks(engine::kUpdate); }

void Confetti::OnEnable() {
  time_ = 0;
  // Recorded once only: on a later enable the pieces stand where the last fall left them, and
  // recording again would shift their homes.
  if (!homes_.empty()) return;
  // A child without a RectTransform still gets an entry, so that homes_[i] belongs to child i in
  // Update.
  for (std::size_t i = 0; i < sceneObject().childCount(); ++i)
    if (auto* rect = sceneObject().child(i)->GetComponent<engine::ui::RectTransform>())
      homes_.push_back(rect->anchoredPosition);
    else
      homes_.emplace_back(0.0f);
}

void Confetti::Update() {
  time_ += engine().time().unscaledDeltaTime;
  const auto area = engine::ui::UiLayout::RectOf(sceneObject());
  const float height = area ? area->size().y : 1000.0f;
  for (std::size_t i = 0; i < sceneObject().childCount() && i < homes_.size(); ++i) {
    auto* rect = sceneObject().child(i)->GetComponent<engine::ui::RectTransform>();
    if (!rect) continue;
    // Each piece starts at its own point of the cycle, so that they do not fall in a line.
    const float phase = std::fmod(time_ / fallSeconds + static_cast<float>(i) * 0.137f, 1.0f);
    // With a height of 1000 and a phase of 0.25 the piece hangs 250 below its home; at phase 1 it
    // wraps back up.
    rect->anchoredPosition = {homes_[i].x + sway * std::sin(time_ * 3.0f + static_cast<float>(i)),
                              homes_[i].y - phase * height};
  }
}

void Confetti::Register(engine::ComponentRegistry& registry) {
  registry.Add<Confetti>("Confetti").Field("fallSeconds", &Confetti::fallSeconds).Field("sway", &Confetti::sway);
}

}  // namespace game
