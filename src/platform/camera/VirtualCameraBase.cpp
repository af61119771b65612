/*
 * Keeps a process-wide list of enabled virtual cameras, chooses an engine's winner from it, and
 * gives the concrete cameras shared help with aiming, collision and warnings. UpdateState lets the
 * derived class move the object and then reads the transform back, so the returned pose is the one
 * the object really has.
 */
#include "platform/camera/VirtualCameraBase.h"

#include <vector>

#include "platform/camera/CameraCollider.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine::camera {

namespace {
// The engine pointer is only compared, to keep the cameras of several engines apart.
struct LiveEntry {
  const Engine* engine;
  Handle<VirtualCameraBase> camera;
};
// Cameras of every engine of the process that are live, in the order they went live. Main thread only.
std::vector<LiveEntry>& Live() {
  static std::vector<LiveEntry> live;
  return live;
}
std::uint64_t nextLiveOrder = 1;
}  // namespace

void VirtualCameraBase::OnEnable() {
  // Every enable takes a fresh number, so a camera switched off and on again wins ties.
  liveOrder_ = nextLiveOrder++;
  Live().push_back({&engine(), Handle<VirtualCameraBase>(this)});
}

void VirtualCameraBase::OnDisable() {
  Handle<VirtualCameraBase> self(this);
  // Entries whose camera no longer exists are dropped too, so they do not pile up.
  std::erase_if(Live(), [&](const LiveEntry& e) { return e.camera == self || !e.camera; });
}

VirtualCameraBase* VirtualCameraBase::Best(const Engine& engine) {
  VirtualCameraBase* best = nullptr;
  for (const LiveEntry& e : Live()) {
    if (e.engine != &engine) continue;
    VirtualCameraBase* c = e.camera.Get();
    if (!c || c->destroyPending() || !c->IsLive()) continue;
    // Priorities 10, 20, 20 with live orders 1, 2, 3 choose the third camera.
    if (!best || c->priority > best->priority || (c->priority == best->priority && c->liveOrder_ > best->liveOrder_))
      best = c;
  }
  return best;
}

CameraState VirtualCameraBase::UpdateState(float seconds, bool snap) {
  ComputePose(seconds, snap);
  return CurrentState();
}

CameraState VirtualCameraBase::CurrentState() const {
  return {transform().position(), transform().rotation(), fieldOfView};
}

void VirtualCameraBase::WarnOnce(std::string_view message) {
  std::string line(message);
  // The newline in the search keeps a message from matching the start of a longer one.
  if (warned_.find(line + '\n') != std::string::npos) return;
  warned_ += line + '\n';
  Log::Warning(className() + " on '" + sceneObject().Path() + "': " + line);
}

void VirtualCameraBase::Aim(const glm::vec3& point) {
  glm::vec3 dir = point - transform().position();
  float length = glm::length(dir);
  if (!(length > 1e-5f)) return;
  dir /= length;
  // Straight up or down: keep the heading the camera had, so the roll stays level.
  glm::vec3 up(0.0f, 1.0f, 0.0f);
  // A camera facing +z that turns straight down gets +z at the top of its picture; turning
  // straight up, it gets -z.
  if (glm::length(glm::cross(dir, up)) < 1e-4f) up = transform().forward() * (dir.y > 0 ? -1.0f : 1.0f);
  // The camera already faced straight up or down, so its forward is parallel to dir as well; world
  // +z gives the rotation a usable up.
  if (glm::length(glm::cross(dir, up)) < 1e-4f) up = glm::vec3(0.0f, 0.0f, 1.0f);
  transform().SetRotation(glm::quatLookAtLH(dir, up));
}

glm::vec3 VirtualCameraBase::Collide(const glm::vec3& pivot, const glm::vec3& desired, float seconds, bool snap) {
  auto* collider = sceneObject().GetComponent<CameraCollider>();
  if (!collider || !collider->enabled()) return desired;
  return collider->Resolve(pivot, desired, seconds, snap);
}

void VirtualCameraBase::Register(ComponentRegistry& registry) {
  registry.Add<VirtualCameraBase>("VirtualCameraBase")
      .Abstract()
      .Field("priority", &VirtualCameraBase::priority)
      .Field("fieldOfView", &VirtualCameraBase::fieldOfView)
      .Field("follow", &VirtualCameraBase::follow)
      .Field("lookAt", &VirtualCameraBase::lookAt)
      .Operation("SetPriority", &VirtualCameraBase::SetPriority)
      .Operation("SetFieldOfView", &VirtualCameraBase::SetFieldOfView)
      .Operation("SetFollow", &VirtualCameraBase::SetFollow)
      .Operation("SetLookAt", &VirtualCameraBase::SetLookAt);
}

}  // namespace engine::camera
