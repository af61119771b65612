#pragma once

#include <optional>

class btConvexShape;
class btTransform;

namespace engine {

// How far apart two convex shapes are as Bullet's contact test sees them: each shape's core (a
// box's half extents less its margin, a capsule's segment between the centres of its caps, a
// sphere's centre) grown by its margin (a capsule's or sphere's margin is its radius). The result
// is the distance between the cores less the two margins: at most zero when the shapes overlap.
// Worked out in closed form for a box against a capsule or a sphere, in either order; any other
// pair of shapes gives no answer (left to GJK or Bullet's own test).
std::optional<float> RoundedGap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                                const btTransform& poseB);

}  // namespace engine
