#include "platform/physics/RoundedOverlap.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {

// Squared distance from p to the box from -h to h.
float PointBoxDistance2(const btVector3& p, const btVector3& h) {
  float d2 = 0;
  for (int i = 0; i < 3; ++i) {
    float out = std::abs(p[i]) - h[i];
    if (out > 0) d2 += out * out;
  }
  return d2;
}

// Squared distance from the segment p0 p1 to the box from -h to h. Along the segment the squared
// distance is convex, and a quadratic between the points where the segment crosses the planes of
// the box's faces: the least is the least of those pieces' minima.
float SegmentBoxDistance2(const btVector3& p0, const btVector3& p1, const btVector3& h) {
  btVector3 d = p1 - p0;
  float cuts[8];
  int n = 0;
  cuts[n++] = 0;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) continue;
    for (float face : {-h[i], h[i]}) {
      float t = (face - p0[i]) / d[i];
      if (!(t > 0 && t < 1)) continue;
      int at = n++;  // kept in order as they come: eight at most
      for (; at > 0 && cuts[at - 1] > t; --at) cuts[at] = cuts[at - 1];
      cuts[at] = t;
    }
  }
  cuts[n++] = 1;
  float best = std::min(PointBoxDistance2(p0, h), PointBoxDistance2(p1, h));
  if (best == 0) return 0;  // an end inside the box: nothing comes closer (a walker in the gate)
  for (int k = 0; k + 1 < n; ++k) {
    float from = cuts[k], to = cuts[k + 1];
    if (to <= from) continue;
    // Which side of each slab the piece runs on, read at its middle; inside a slab adds nothing.
    btVector3 middle = p0 + d * (0.5f * (from + to));
    float a = 0, b = 0;
    for (int i = 0; i < 3; ++i) {
      float face;
      if (middle[i] > h[i]) {
        face = h[i];
      } else if (middle[i] < -h[i]) {
        face = -h[i];
      } else {
        continue;
      }
      a += d[i] * d[i];
      b += d[i] * (p0[i] - face);
    }
    float t = a > 0 ? std::clamp(-b / a, from, to) : from;
    best = std::min(best, PointBoxDistance2(p0 + d * t, h));
  }
  return best;
}

const btBoxShape* AsBox(const btConvexShape& shape) {
  return shape.getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(&shape) : nullptr;
}

}  // namespace

std::optional<float> RoundedGap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                                const btTransform& poseB) {
  const btBoxShape* box = AsBox(a);
  const btConvexShape* round = &b;
  const btTransform* boxPose = &poseA;
  const btTransform* roundPose = &poseB;
  if (!box) {
    box = AsBox(b);
    if (!box) return std::nullopt;
    round = &a;
    boxPose = &poseB;
    roundPose = &poseA;
  }
  const btVector3& core = box->getHalfExtentsWithoutMargin();
  float margins = box->getMargin() + round->getMargin();
  float d2;
  switch (round->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: d2 = PointBoxDistance2(boxPose->invXform(roundPose->getOrigin()), core); break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(*round);
      btVector3 axis = roundPose->getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
      btVector3 p0 = boxPose->invXform(roundPose->getOrigin() - axis);
      btVector3 p1 = boxPose->invXform(roundPose->getOrigin() + axis);
      d2 = SegmentBoxDistance2(p0, p1, core);
      break;
    }
    default: return std::nullopt;
  }
  return std::sqrt(d2) - margins;
}

}  // namespace engine
