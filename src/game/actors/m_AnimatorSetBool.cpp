/*
 * Writes one bool parameter of the animator at three moments of a state: on entry, on each update
 * and on exit. Because the update write repeats, a value set elsewhere during the state lasts only
 * until the next update.
 */
#include "game/actors/m_AnimatorSetBool.h"

#include "platform/animation/Animator.h"
#include "platform/animation/HookRegistry.h"

namespace game {

void m_AnimatorSetBool::OnStateEnter(engine::Animator& animator, int) { animator.SetBool(BoolString, BoolEnterValue); }

void m_AnimatorSetBool::OnStateUpdate(engine::Animator& animator, int) { animator.SetBool(BoolString, BoolUpdate); }

void m_AnimatorSetBool::OnStateExit(engine::Animator& animator, int) { animator.SetBool(BoolString, BoolExitValue); }

void m_AnimatorSetBool::Register(engine::HookRegistry& registry) {
  // The strings are the names assets use, so renaming a member must leave its string alone.
  registry.Add<m_AnimatorSetBool>("m_AnimatorSetBool")
      .Field("BoolString", &m_AnimatorSetBool::BoolString)
      .Field("BoolEnterValue", &m_AnimatorSetBool::BoolEnterValue)
      .Field("BoolUpdate", &m_AnimatorSetBool::BoolUpdate)
      .Field("BoolExitValue", &m_AnimatorSetBool::BoolExitValue);
}

}  // namespace game
