#pragma once

#include <string>

#include "platform/animation/StateHook.h"

namespace engine {
class HookRegistry;
}

namespace game {

// A state hook that writes a bool parameter of its animator: BoolEnterValue when the state is
// entered, BoolUpdate on every update of the state, BoolExitValue when it is left.
class m_AnimatorSetBool : public engine::StateHook {
 public:
  std::string BoolString = "StickToGround";  // name of the bool parameter
  bool BoolEnterValue = false;
  bool BoolUpdate = false;
  bool BoolExitValue = false;

  void OnStateEnter(engine::Animator& animator, int layer) override;
  void OnStateUpdate(engine::Animator& animator, int layer) override;
  void OnStateExit(engine::Animator& animator, int layer) override;

  static void Register(engine::HookRegistry& registry);
};

}  // namespace game
