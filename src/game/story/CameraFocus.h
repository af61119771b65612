#pragma once

#include "platform/camera/CameraBlend.h"
#include "platform/camera/VirtualCameraBase.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Points the view at something for a while: brings its own virtual camera live with a blend,
// locks (or frees) the HUD's controls, runs a start list, and after FocusTimer hands the view back
// and runs an end list; with EndManually the view stays until FocusEnd. Every Focus call is a run
// of its own, on scaled game time.
class CameraFocus : public engine::Component {
 public:
  float FocusTimer = 5;  // seconds between the start list and the return of the view
  int Priority = 11;     // of the focus camera while it is live
  engine::camera::CameraBlendDefinition BlendModeStart{engine::camera::CameraBlendStyle::EaseInOut, 2.0f, {}};
  engine::camera::CameraBlendDefinition BlendModeEnd{engine::camera::CameraBlendStyle::EaseInOut, 2.0f, {}};
  bool OffControls = true;    // the HUD's focus mode when the focus starts: true locks the controls
  bool OnControls = true;     // at the end the focus mode is set to the opposite: true frees them
  float StartDelay = 0;       // seconds before the camera goes live
  float StartEventDelay = 0;  // seconds between the camera going live and the start list
  float EndEventDelay = 0;    // seconds between the camera going off and the end list
  bool EndManually = false;   // the camera stays live until FocusEnd
  engine::Handle<engine::camera::VirtualCameraBase> VirtualCameraFocus;
  bool DisableAtEnd = true;  // FocusEnd deactivates this object when it finishes
  engine::EventList On_VirtualCameraFocus_Start;
  engine::EventList On_VirtualCameraFocus_End;

  void Focus();
  void FocusEnd();

  void Start() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Routine FocusRun();
  engine::Routine EndRun();
  void SetControlsFocus(bool focus);
  void CameraOff();
};

}  // namespace game
