/*
 * Runs once a frame: it picks the winning virtual camera, lets that camera move its own object,
 * mixes the returned state with that of the camera being left, and writes the result to this
 * object's transform and Camera. The written state stays in output_, so the next switch can start
 * from it. The choice comes before any pose is computed, because a newly taken camera must snap on
 * its first frame.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace engine::camera {

CameraBrain::CameraBrain() { ReceiveCallbacks(kLateUpdate); }

render::Camera* CameraBrain::OutputCamera() const { return sceneObject().GetComponent<render::Camera>(); }

void CameraBrain::LateUpdate() {
  const Time& time = engine().time();
  float seconds = ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
  VirtualCameraBase* best = VirtualCameraBase::Best(engine());
  bool snap = false;
  if (best != active_.Get()) {
    // The first camera taken has no earlier output to blend from, so it cuts. Losing the last
    // camera ends a running blend but keeps hasOutput_, so a later camera blends from the old
    // pose.
    if (best && hasOutput_ && !defaultBlend.IsCut()) {
      // From the pose reached so far; the camera being left keeps moving only if no blend was running.
      from_ = output_;
      outgoing_ = blending_ ? Handle<VirtualCameraBase>() : active_;
      blend_ = defaultBlend;
      elapsed_ = 0.0f;
      blending_ = true;
    } else {
      blending_ = false;
    }
    active_ = best;
    snap = true;
  }
  if (!best) return;

  CameraState to = best->UpdateState(seconds, snap);
  if (blending_) {
    elapsed_ += seconds;
    // The duration is above 0 here, since IsCut was false when the blend began; 0.5 s into 2 s
    // gives t = 0.25.
    float t = elapsed_ / blend_.duration;
    if (t >= 1.0f) {
      blending_ = false;
    } else {
      VirtualCameraBase* outgoing = outgoing_.Get();
      if (outgoing && outgoing != best && outgoing->IsLive()) from_ = outgoing->UpdateState(seconds, false);
      weight_ = blend_.Weight(t);
      output_ = CameraState::Lerp(from_, to, weight_);
    }
  }
  if (!blending_) output_ = to;
  hasOutput_ = true;

  transform().SetPosition(output_.position);
  transform().SetRotation(output_.rotation);
  if (render::Camera* camera = OutputCamera()) {
    camera->fieldOfView = output_.fieldOfView;
  } else if (!warnedNoCamera_) {
    warnedNoCamera_ = true;
    Log::Warning("CameraBrain on '" + sceneObject().Path() + "': no Camera on its object; only the pose follows");
  }
}

void CameraBrain::Register(ComponentRegistry& registry) {
  registry.Add<CameraBrain>("CameraBrain")
      .Field("defaultBlend", &CameraBrain::defaultBlend)
      .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

}  // namespace engine::camera
