/*
 * Hands the hook registry to the state hook classes in turn; a new hook class needs its own call
 * here before controller assets can name it.
 */
#include "game/actors/AnimationHooks.h"

#include "game/actors/CinematicBarsSlide.h"
#include "game/actors/m_AnimatorSetBool.h"
#include "game/actors/w4rt.h"
#include "game/ui/UiPanelState.h"
#include "platform/animation/HookRegistry.h"

namespace game {

void RegisterAnimationHooks(engine::HookRegistry& registry) {
  m_AnimatorSetBool::Register(registry);
  w4rt::Register(registry);
  CinematicBarsSlide::Register(registry);
  UiPanelState::Register(registry);
}

}  // namespace game
