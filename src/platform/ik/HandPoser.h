#pragma once

#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ik/IkSolver.h"

namespace engine {

class ComponentRegistry;
class SceneObject;

// Shapes a hand's fingers after a reference hand: every bone below the hand takes the local
// rotation of the bone at the same place below `poseRoot` (both trees walked depth first, in child
// order), blended by `weight`. Without a pose root it does nothing. The hand is the bone named
// `handBone` ("LeftHand", "RightHand") below the character (the nearest object at or above this one
// with an Animator, else this object), or this object itself when `handBone` is empty.
class HandPoser : public IkSolver {
 public:
  std::string handBone;
  Handle<SceneObject> poseRoot;
  float weight = 1;  // 0..1

  Stage stage() const override { return kFingers; }
  void SetPoseRoot(SceneObject* root);

  static void Register(ComponentRegistry& registry);

 protected:
  bool SolvePose() override;

 private:
  SceneObject* Hand();
  void Pair(SceneObject& bone, SceneObject& reference);

  struct BonePair {
    Handle<SceneObject> bone;
    Handle<SceneObject> reference;
  };
  std::vector<BonePair> pairs_;  // built when the hand or the pose root changes
  Handle<SceneObject> pairedHand_;
  Handle<SceneObject> pairedRoot_;
};

}  // namespace engine
