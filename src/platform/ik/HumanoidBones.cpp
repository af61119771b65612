/*
 * Finds skeleton bones by name in a scene tree and keeps handles to them, which are resolved anew
 * at each lookup.
 */
#include "platform/ik/HumanoidBones.h"

#include "platform/core/SceneObject.h"

namespace engine {

namespace {
// Indexed by Bone, so the order here must match the enum.
constexpr std::array<std::string_view, HumanoidBones::kCount> kNames{
    "Hips",         "Spine",    "Chest",         "Neck",          "Head",      "LeftUpperArm",
    "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
    "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot"};
}  // namespace

std::string_view HumanoidBones::Name(Bone bone) { return bone < kCount ? kNames[bone] : std::string_view(); }

SceneObject* HumanoidBones::FindBelow(SceneObject& root, std::string_view name) {
  for (auto& child : root.children()) {
    // A child is tested before its own subtree, and that subtree before the next sibling; among
    // duplicate names the first in this order wins.
    if (child->name() == name) return child.get();
    if (SceneObject* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

bool HumanoidBones::BindOne(SceneObject& root, Bone bone) {
  // A bone that still resolves is kept without a new search, even if `root` differs from last
  // time.
  if (bones_[bone].Get()) return true;
  bones_[bone] = Handle<SceneObject>(FindBelow(root, kNames[bone]));
  return bones_[bone].Get() != nullptr;
}

Transform* HumanoidBones::operator[](Bone bone) const {
  SceneObject* o = bone < kCount ? bones_[bone].Get() : nullptr;
  return o ? &o->transform() : nullptr;
}

bool HumanoidBones::Has(Bone bone) const { return bone < kCount && bones_[bone].Get() != nullptr; }

}  // namespace engine
