/*
 * Blends a panel linearly from the look it had on entry to the state's own values. OnStateEnter
 * records the starting alpha and scale and switches input, then OnStateUpdate passes the state's
 * normalised time to Apply, which computes both values afresh from those starts.
 */
#include "game/ui/UiPanelState.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/HookRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

void UiPanelState::OnStateEnter(engine::Animator& animator, int) {
  engine::SceneObject& object = animator.sceneObject();
  auto* group = object.GetComponent<engine::ui::CanvasGroup>();
  // Starting from the current alpha avoids a jump when the panel was left partly faded.
  startAlpha_ = group ? group->alpha() : alpha;
  startScale_ = object.transform().localScale.x;
  if (group) {
    group->interactable = interactable;
    group->blocksRaycasts = interactable;
  }
  Apply(animator, 0);
}

void UiPanelState::OnStateUpdate(engine::Animator& animator, int layer) {
  Apply(animator, animator.GetCurrentNormalizedTime(layer));
}

void UiPanelState::Apply(engine::Animator& animator, float t) {
  // Times past the end keep the panel at its target values instead of carrying on beyond them.
  t = std::clamp(t, 0.0f, 1.0f);
  engine::SceneObject& object = animator.sceneObject();
  if (auto* group = object.GetComponent<engine::ui::CanvasGroup>())
    group->SetAlpha(startAlpha_ + (alpha - startAlpha_) * t);
  // From a start of 0.8 towards 1, t = 0.5 gives 0.9. The one value goes to both x and y; z keeps
  // its own.
  float s = startScale_ + (scale - startScale_) * t;
  object.transform().localScale = {s, s, object.transform().localScale.z};
}

void UiPanelState::Register(engine::HookRegistry& registry) {
  registry.Add<UiPanelState>("UiPanelState")
      .Field("alpha", &UiPanelState::alpha)
      .Field("scale", &UiPanelState::scale)
      .Field("interactable", &UiPanelState::interactable);
}

}  // namespace game
