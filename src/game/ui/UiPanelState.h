#pragma once

#include "platform/animation/StateHook.h"

namespace engine {
class HookRegistry;
}

namespace game {

// A state hook that shows or hides a HUD panel as its state plays: over the state's length it
// moves the CanvasGroup on the animator's object from the alpha it had towards `alpha`, and the
// object's scale towards `scale`. The group takes input (interactable, blocks raycasts) exactly
// while `interactable` is set, from the moment the state is entered. A dialogue box's "Open" and
// "Closed" states carry one each. Meant for states entered without a cross-fade (duration 0): it
// follows the current state's normalised time.
class UiPanelState : public engine::StateHook {
 public:
  float alpha = 1;
  float scale = 1;
  bool interactable = true;

  void OnStateEnter(engine::Animator& animator, int layer) override;
  void OnStateUpdate(engine::Animator& animator, int layer) override;

  static void Register(engine::HookRegistry& registry);

 private:
  void Apply(engine::Animator& animator, float t);
  float startAlpha_ = 0, startScale_ = 1;
};

}  // namespace game
