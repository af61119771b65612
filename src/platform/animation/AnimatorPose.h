#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/model/ModelAsset.h"

namespace engine {

class AnimatorLayer;

// Samples the clips that an Animator's states name onto its character's bones: the objects below
// the Animator's object named like the clip file's nodes. Each layer's pose is its current state's
// clip, cross-faded into the next state's by the fade weight; layers after the first are laid over
// the ones before by their weight, on the bones their clips move. Rotations carry over as the turn
// from the clip skeleton's rest to the sampled key, applied to the bone's own rest; translations as
// the offset from the clip's rest, scaled by the bones' height ratio (so a tall character's hips bob
// as much as the clip's, in proportion). Everything is sized when bound: a steady frame allocates
// nothing.
class AnimatorPose {
 public:
  // Resolves the states' clip names against `clips` for `controller`; unknown names go to `missing`.
  void Bind(const AnimatorController& controller, std::shared_ptr<const model::ModelAsset> clips,
            std::vector<std::string>& missing);
  void Clear();
  bool bound() const { return clips_ != nullptr; }
  // The clip that state `state` of layer `layer` plays, or nullptr.
  const model::AnimationClip* ClipOf(int layer, int state) const;
  // Writes the pose of `layers` to the bones below `root`; looks the bones up until it finds some.
  void Apply(SceneObject& root, const std::vector<AnimatorLayer>& layers);
  // Bones found below the root (0 before the first Apply or for a character without bones).
  std::size_t boneCount() const { return bonesFound_; }

 private:
  struct Bone {
    Handle<SceneObject> object;
    glm::vec3 restPosition{0.0f};
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat clipRestInverse{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 clipRestPosition{0.0f};
    float scale = 1;
  };
  bool FindBones(SceneObject& root);
  void SampleLayer(const AnimatorLayer& layer, std::size_t index);
  void SampleClip(const model::AnimationClip& clip, double seconds, std::vector<glm::quat>& rot,
                  std::vector<glm::vec3>& pos);

  std::shared_ptr<const model::ModelAsset> clips_;
  std::vector<std::vector<int>> stateClips_;  // per layer, per state: clip index or -1
  std::vector<Bone> bones_;                   // per node of the clip file
  std::size_t bonesFound_ = 0;
  bool searched_ = false;
  // Scratch, per node of the clip file.
  std::vector<glm::quat> rot_, layerRot_, nextRot_;
  std::vector<glm::vec3> pos_, layerPos_, nextPos_;
  std::vector<char> moved_;  // the layer's clips animate this node
};

}  // namespace engine
