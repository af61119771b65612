/*
 * Clears "check" on entry only, so a value set later in the state stays.
 */
#include "game/actors/w4rt.h"

#include "platform/animation/Animator.h"
#include "platform/animation/HookRegistry.h"

namespace game {

void w4rt::OnStateEnter(engine::Animator& animator, int) { animator.SetBool("check", false); }

void w4rt::Register(engine::HookRegistry& registry) { registry.Add<w4rt>("w4rt"); }

}  // namespace game
