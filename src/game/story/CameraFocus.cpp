/*
 * Runs a timed camera focus as coroutines: one brings the camera live and normally takes it off
 * again, the other ends a focus on request. Both use CameraOff and finish with the end list and
 * the control change. The rig's default blend is shared state, which FocusRun sets ahead of each
 * camera switch.
 */
#include "game/story/CameraFocus.h"

#include "game/actors/CameraManager.h"
#include "game/story/RigBlend.h"
#include "game/ui/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

// The focus camera starts switched off, so it cannot take the view before Focus is called.
void CameraFocus::Start() {
  if (auto* camera = VirtualCameraFocus.Get()) camera->sceneObject().SetActive(false);
  else
    engine::Log::Warning("CameraFocus on '" + sceneObject().Path() +
                         "': VirtualCameraFocus is not set; the view does not move");
}

void CameraFocus::Focus() { StartRoutine(FocusRun()); }
void CameraFocus::FocusEnd() { StartRoutine(EndRun()); }

void CameraFocus::SetControlsFocus(bool focus) {
  if (UIManager* ui = UIManager::Instance()) ui->Focus(focus);
}

void CameraFocus::CameraOff() {
  if (auto* camera = VirtualCameraFocus.Get()) {
    camera->sceneObject().SetActive(false);
    camera->SetPriority(0);
  }
}

engine::Routine CameraFocus::FocusRun() {
  // The rig's hit shake plays on the focus camera too.
  if (auto* camera = VirtualCameraFocus.Get())
    if (auto* animator = camera->sceneObject().GetComponent<engine::Animator>())
      if (CameraManager* manager = CameraManager::Instance()) manager->AddCameraAnimator(animator);
  // The camera handle is read again after this wait instead of keeping a pointer across it, since
  // the camera may be gone by then.
  co_await engine::WaitForSeconds(StartDelay);
  // Set before the camera is activated, so that the switch to it uses this blend.
  SetRigDefaultBlend(engine(), BlendModeStart);
  if (auto* camera = VirtualCameraFocus.Get()) {
    camera->sceneObject().SetActive(true);
    camera->SetPriority(Priority);
  }
  SetControlsFocus(OffControls);
  co_await engine::WaitForSeconds(StartEventDelay);
  On_VirtualCameraFocus_Start.Invoke();
  co_await engine::WaitForSeconds(FocusTimer);
  // The return blend is in place before the camera goes off. With the default delays and timer the
  // camera goes off about 5.1 s after Focus.
  SetRigDefaultBlend(engine(), BlendModeEnd);
  co_await engine::WaitForSeconds(0.1);
  // Leaving only here means that a later FocusEnd finds the return blend already set.
  if (EndManually) co_return;
  CameraOff();
  co_await engine::WaitForSeconds(EndEventDelay);
  On_VirtualCameraFocus_End.Invoke();
  // The flag is inverted: `OnControls` true passes false, which ends the focus mode and frees the
  // controls.
  SetControlsFocus(!OnControls);
}

engine::Routine CameraFocus::EndRun() {
  CameraOff();
  co_await engine::WaitForSeconds(EndEventDelay);
  On_VirtualCameraFocus_End.Invoke();
  SetControlsFocus(!OnControls);
  // Comes last, after the end list and the control change, so that deactivating this object cannot
  // cut them off.
  sceneObject().SetActive(!DisableAtEnd);
}

void CameraFocus::Register(engine::ComponentRegistry& registry) {
  registry.Add<CameraFocus>("CameraFocus")
      .Field("FocusTimer", &CameraFocus::FocusTimer)
      .Field("Priority", &CameraFocus::Priority)
      .Field("BlendModeStart", &CameraFocus::BlendModeStart)
      .Field("BlendModeEnd", &CameraFocus::BlendModeEnd)
      .Field("OffControls", &CameraFocus::OffControls)
      .Field("OnControls", &CameraFocus::OnControls)
      .Field("StartDelay", &CameraFocus::StartDelay)
      .Field("StartEventDelay", &CameraFocus::StartEventDelay)
      .Field("EndEventDelay", &CameraFocus::EndEventDelay)
      .Field("EndManually", &CameraFocus::EndManually)
      .Field("VirtualCameraFocus", &CameraFocus::VirtualCameraFocus)
      .Field("DisableAtEnd", &CameraFocus::DisableAtEnd)
      .Field("On_VirtualCameraFocus_Start", &CameraFocus::On_VirtualCameraFocus_Start)
      .Field("On_VirtualCameraFocus_End", &CameraFocus::On_VirtualCameraFocus_End)
      .Operation("Focus", &CameraFocus::Focus)
      .Operation("FocusEnd", &CameraFocus::FocusEnd);
}

}  // namespace game
