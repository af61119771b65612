/*
 * Keeps a solver tracked by the IK system while it is enabled, and makes its pose writes
 * reversible. Solve runs SolvePose, which records bones through Touch, and then notes the values
 * it left behind; RestorePose compares the bones with those notes.
 */
#include "platform/ik/IkSolver.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ik/IkSystem.h"

namespace engine {

void IkSolver::OnEnable() {
  if (IkSystem* system = IkSystem::Of(engine())) system->Track(*this);
  else
    WarnOnce("no IK system runs in this engine: the solver does nothing");
}

void IkSolver::OnDisable() {
  if (IkSystem* system = IkSystem::Of(engine())) system->Untrack(*this);
  RestorePose();
}

void IkSolver::Solve() {
  // This drops the old records without applying them, so RestorePose has to run before the next
  // solve if the last one is to be undone.
  saved_.clear();
  if (!SolvePose()) return;
  for (Saved& s : saved_)
    if (SceneObject* bone = s.bone.Get()) {
      s.writtenRotation = bone->transform().localRotation;
      s.writtenPosition = bone->transform().localPosition;
    }
  lastSolvedFrame_ = engine().time().frameCount;
}

void IkSolver::RestorePose() {
  // Newest first, so that a bone touched twice ends on its first saved value.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    SceneObject* bone = it->bone.Get();
    if (!bone) continue;
    Transform& t = bone->transform();
    // Rotation and position are judged separately: if a clip has rewritten only the rotation, the
    // position still goes back.
    if (t.localRotation == it->writtenRotation) t.localRotation = it->savedRotation;
    if (t.localPosition == it->writtenPosition) t.localPosition = it->savedPosition;
  }
  saved_.clear();
}

void IkSolver::Touch(Transform& bone) {
  SceneObject* object = &bone.sceneObject();
  // Only the first Touch of a bone in a solve records it, so the saved values predate the solver's
  // own writes.
  for (const Saved& s : saved_)
    if (s.bone.Get() == object) return;
  saved_.push_back(
      {Handle<SceneObject>(object), bone.localRotation, bone.localPosition, bone.localRotation, bone.localPosition});
}

void IkSolver::WarnOnce(std::string_view why) {
  if (warned_) return;
  warned_ = true;
  Log::Warning(className() + " on '" + sceneObject().Path() + "': " + std::string(why));
}

}  // namespace engine
