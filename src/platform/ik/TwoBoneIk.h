#pragma once

#include <glm/glm.hpp>

namespace engine {

class Transform;

// Analytic solve of a two-bone limb (upper arm, forearm, hand; thigh, shin, foot): turns `upper`
// and `lower` so that `end` reaches `target`. The joint bends in the plane it bends in already;
// a limb held straight bends towards `bendHint` (world direction). A target out of reach leaves the
// limb straight, pointing at it. Only world rotations of `upper` and `lower` change.
// Returns false (and changes nothing) for a degenerate limb: a bone of zero length, or a target
// at the root of the limb.
bool SolveTwoBone(Transform& upper, Transform& lower, const Transform& end, const glm::vec3& target,
                  const glm::vec3& bendHint);

}  // namespace engine
