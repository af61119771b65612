#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {

class SceneObject;
class Transform;

// Base of the pose solvers (biped hands, look-at, hand poser, foot grounding). The IkSystem runs
// every enabled solver once per frame in the engine's late phase, after the animation pose and
// before rendering, in the order of Stage: the look-at before the hands, since turning the chest
// carries the shoulders and a hand must end on its target. A solver records each bone it writes
// before writing it; at the start of the next frame the bones that nothing else has written since
// go back to what they were, so a solver's effect never piles up over frames on a skeleton that no
// clip drives, and a weight of 0 leaves the animated pose exactly as it was.
class IkSolver : public Component {
 public:
  enum Stage { kGrounding = 0, kLookAt = 1, kLimbs = 2, kFingers = 3 };

  void OnEnable() override;
  void OnDisable() override;

  virtual Stage stage() const = 0;
  // One solve over the current pose. Called by the IkSystem.
  void Solve();
  // Puts back the bones this solver wrote in its last solve, unless something wrote them since.
  void RestorePose();

  // The frame count of the last solve that wrote a bone (-1: none yet); for tests.
  long long lastSolvedFrame() const { return lastSolvedFrame_; }

 protected:
  // Writes the pose; returns true if it wrote any bone.
  virtual bool SolvePose() = 0;
  // Call before the first write to `bone` in a solve.
  void Touch(Transform& bone);
  // One warning for the life of the component: "CLASS on 'PATH': WHY".
  void WarnOnce(std::string_view why);

 private:
  struct Saved {
    Handle<SceneObject> bone;
    glm::quat savedRotation;
    glm::vec3 savedPosition;
    glm::quat writtenRotation;
    glm::vec3 writtenPosition;
  };
  std::vector<Saved> saved_;  // keeps its capacity: a steady frame allocates nothing
  long long lastSolvedFrame_ = -1;
  bool warned_ = false;
};

}  // namespace engine
