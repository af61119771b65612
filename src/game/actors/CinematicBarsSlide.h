#pragma once

#include "platform/animation/StateHook.h"

namespace engine {
class HookRegistry;
}

namespace game {

// A state hook of the cinematic bars' state machine: while its state plays, the bars (the
// children of the animator's object, each with a RectTransform) cover From..To of their Height
// along the state's normalised time, so that "CinematicBarsIn" slides them in and
// "CinematicBarsOut" slides them out.
class CinematicBarsSlide : public engine::StateHook {
 public:
  float From = 0;      // coverage at the state's start, 0..1
  float To = 1;        // coverage at its end
  float Height = 150;  // reference pixels of a fully shown bar

  void OnStateEnter(engine::Animator& animator, int layer) override;
  void OnStateUpdate(engine::Animator& animator, int layer) override;

  static void Register(engine::HookRegistry& registry);

 private:
  void Apply(engine::Animator& animator, int layer) const;
};

}  // namespace game
