#pragma once

#include "platform/camera/CameraBlend.h"
#include "platform/camera/CameraState.h"
#include "platform/camera/VirtualCameraBase.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
namespace render {
class Camera;
}
}  // namespace engine

namespace engine::camera {

// Sits on the real camera's object (next to its Camera) and puts it, every frame after the late
// callbacks of the frame's components, where the live virtual camera of highest priority wants it:
// pose and field of view. When that camera changes it blends from where the real camera was to the
// new one with `defaultBlend`; a cut (or a duration of 0) switches at once. A change during a blend
// starts a new blend from the pose reached so far. The camera being left keeps moving during the
// blend while it stays live; once it is switched off the blend starts from its last pose. With no
// live virtual camera the real camera stays where it is.
class CameraBrain : public Component {
 public:
  CameraBlendDefinition defaultBlend{CameraBlendStyle::EaseInOut, 2.0f, {}};
  bool ignoreTimeScale = false;  // blends and damping on unscaled time (they run on while paused)

  CameraBrain();

  // The camera the brain takes now (the one blended to during a blend); nullptr when none is live.
  VirtualCameraBase* ActiveVirtualCamera() const { return active_.Get(); }
  bool IsBlending() const { return blending_; }
  // Weight of the incoming camera in the running blend, 0..1; 1 when no blend runs.
  float BlendWeight() const { return blending_ ? weight_ : 1.0f; }
  // The state written to the real camera by the last frame.
  const CameraState& Output() const { return output_; }
  // The Camera on the brain's object, or nullptr.
  render::Camera* OutputCamera() const;

  void LateUpdate() override;

  static void Register(ComponentRegistry& registry);

 private:
  Handle<VirtualCameraBase> active_;
  Handle<VirtualCameraBase> outgoing_;  // empty: the blend starts from the frozen `from_`
  CameraBlendDefinition blend_;         // the definition of the running blend, taken when it began
  CameraState from_, output_;
  float elapsed_ = 0.0f;
  float weight_ = 1.0f;
  bool blending_ = false;
  bool hasOutput_ = false;
  bool warnedNoCamera_ = false;
};

}  // namespace engine::camera
