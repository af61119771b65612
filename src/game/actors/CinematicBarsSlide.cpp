/*
 * Sizes the cinematic bars from the playing time of an animator state; entering and updating share
 * Apply, so the height is already set on entry.
 */
#include "game/actors/CinematicBarsSlide.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/HookRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace game {

void CinematicBarsSlide::OnStateEnter(engine::Animator& animator, int layer) { Apply(animator, layer); }
void CinematicBarsSlide::OnStateUpdate(engine::Animator& animator, int layer) { Apply(animator, layer); }

void CinematicBarsSlide::Apply(engine::Animator& animator, int layer) const {
  // During a transition the state being entered is the next one; the current time still belongs to
  // the state being left.
  float t =
      animator.IsInTransition(layer) ? animator.GetNextNormalizedTime(layer) : animator.GetCurrentNormalizedTime(layer);
  // A time beyond 1 is held there, so the bars rest at To.
  t = std::clamp(t, 0.0f, 1.0f);
  // From 0 to 1 with Height 150, t = 0.5 gives 75.
  float height = Height * (From + (To - From) * t);
  for (const auto& bar : animator.sceneObject().children())
    if (auto* rect = bar->GetComponent<engine::ui::RectTransform>()) rect->sizeDelta.y = height;
}

void CinematicBarsSlide::Register(engine::HookRegistry& registry) {
  registry.Add<CinematicBarsSlide>("CinematicBarsSlide")
      .Field("From", &CinematicBarsSlide::From)
      .Field("To", &CinematicBarsSlide::To)
      .Field("Height", &CinematicBarsSlide::Height);
}

}  // namespace game
