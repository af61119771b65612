/*
 * Blends the bones below a hand towards those of a reference hand. The pairing of the two trees is
 * cached and reused by later solves until the paired hand no longer resolves or poseRoot refers to
 * another object. Only local rotations are written, so bone offsets and the hand itself stay as
 * they were.
 */
#include "platform/ik/HandPoser.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ik/HumanoidBones.h"

namespace engine {

void HandPoser::SetPoseRoot(SceneObject* root) { poseRoot = Handle<SceneObject>(root); }

SceneObject* HandPoser::Hand() {
  if (handBone.empty()) return &sceneObject();
  // Below the character: the nearest object up the hierarchy with an Animator, else this one.
  SceneObject* character = &sceneObject();
  for (SceneObject* o = &sceneObject(); o; o = o->parent())
    if (o->GetComponent<Animator>()) {
      character = o;
      break;
    }
  SceneObject* hand = HumanoidBones::FindBelow(*character, handBone);
  if (!hand) WarnOnce("no bone '" + handBone + "' below it: the fingers are not posed");
  return hand;
}

// Children are matched by index, not by name, and surplus ones are ignored with everything below
// them: 5 children against 3 give 3 pairs. The two starting objects are not paired themselves.
void HandPoser::Pair(SceneObject& bone, SceneObject& reference) {
  const std::size_t n = std::min(bone.childCount(), reference.childCount());
  for (std::size_t i = 0; i < n; ++i) {
    pairs_.push_back({Handle<SceneObject>(bone.child(i)), Handle<SceneObject>(reference.child(i))});
    Pair(*bone.child(i), *reference.child(i));
  }
}

bool HandPoser::SolvePose() {
  SceneObject* root = poseRoot.Get();
  const float w = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
  if (!root || w <= 0) return false;
  SceneObject* hand = pairedHand_.Get();
  if (!hand || pairedRoot_.Get() != root) {
    hand = Hand();
    if (!hand) return false;
    pairs_.clear();
    Pair(*hand, *root);
    pairedHand_ = Handle<SceneObject>(hand);
    pairedRoot_ = Handle<SceneObject>(root);
  }
  bool wrote = false;
  for (const BonePair& p : pairs_) {
    SceneObject* bone = p.bone.Get();
    SceneObject* reference = p.reference.Get();
    // A pair that lost either side since it was built is skipped, and the others are still posed.
    if (!bone || !reference) continue;
    Transform& t = bone->transform();
    Touch(t);
    // At w = 0.5 the bone turns halfway from its current rotation to the reference; normalizing
    // keeps the result a unit quaternion.
    t.localRotation = glm::normalize(glm::slerp(t.localRotation, reference->transform().localRotation, w));
    wrote = true;
  }
  return wrote;
}

void HandPoser::Register(ComponentRegistry& registry) {
  registry.Add<HandPoser>("HandPoser")
      .Field("handBone", &HandPoser::handBone)
      .Field("poseRoot", &HandPoser::poseRoot)
      .Field("weight", &HandPoser::weight)
      .Operation("SetPoseRoot", &HandPoser::SetPoseRoot);
}

}  // namespace engine
