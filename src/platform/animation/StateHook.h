#pragma once

namespace engine {

class Animator;

// Code attached to a state of an animator controller. Not a component: each Animator owns one
// instance per hook listed in the asset, made when the controller is bound and kept until the
// Animator goes or binds another controller. `layer` is the index of the state's layer.
//   OnStateEnter   the evaluation in which the state starts to play (a transition starts, or a jump)
//   OnStateUpdate  every later evaluation while it plays, not in the one it enters or exits
//   OnStateExit    the evaluation in which it stops playing (its fade-out ends, or a jump leaves it)
// Parameters written here are seen by the next evaluation's transitions.
class StateHook {
 public:
  virtual ~StateHook() = default;
  virtual void OnStateEnter(Animator& /*animator*/, int /*layer*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, int /*layer*/) {}
  virtual void OnStateExit(Animator& /*animator*/, int /*layer*/) {}
};

}  // namespace engine
