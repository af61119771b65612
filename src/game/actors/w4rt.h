#pragma once

#include "platform/animation/StateHook.h"

namespace engine {
class HookRegistry;
}

namespace game {

// A state hook without fields: entering its state clears the bool parameter "check", which the
// scanner sets on a scanned passenger.
class w4rt : public engine::StateHook {
 public:
  void OnStateEnter(engine::Animator& animator, int layer) override;

  static void Register(engine::HookRegistry& registry);
};

}  // namespace game
