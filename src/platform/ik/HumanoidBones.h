#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/Handle.h"

namespace engine {

class SceneObject;
class Transform;

// The bones of a humanoid skeleton, found by name below the character's root. A bone is a child
// scene object; in its rest pose its local +Y points along the bone towards its child.
class HumanoidBones {
 public:
  enum Bone : std::size_t {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    kCount
  };

  static std::string_view Name(Bone bone);

  // Finds every bone in `bones` below `root` (depth first, `root` itself excluded). Returns the
  // first one missing, or kCount when all of them are there.
  template <std::size_t N>
  Bone Bind(SceneObject& root, const std::array<Bone, N>& bones) {
    for (Bone b : bones)
      if (!BindOne(root, b)) return b;
    return kCount;
  }

  Transform* operator[](Bone bone) const;
  bool Has(Bone bone) const;

  // A descendant of `root` named `name`, depth first; nullptr when there is none.
  static SceneObject* FindBelow(SceneObject& root, std::string_view name);

 private:
  bool BindOne(SceneObject& root, Bone bone);
  std::array<Handle<SceneObject>, kCount> bones_{};
};

}  // namespace engine
