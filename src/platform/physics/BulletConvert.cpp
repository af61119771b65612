#include "platform/physics/BulletConvert.h"

#include <LinearMath/btTransform.h>

namespace engine {

btVector3 ToBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

btQuaternion ToBullet(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
  // Bullet's own quaternion-to-matrix (which also takes quaternions that are not of unit length),
  // written out: every moving body goes through here each step.
  const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
  const float s = 2.0f / (x * x + y * y + z * z + w * w);
  const float xs = x * s, ys = y * s, zs = z * s;
  const float wx = w * xs, wy = w * ys, wz = w * zs;
  const float xx = x * xs, xy = x * ys, xz = x * zs;
  const float yy = y * ys, yz = y * zs, zz = z * zs;
  const btMatrix3x3 basis(1.0f - (yy + zz), xy - wz, xz + wy,  //
                          xy + wz, 1.0f - (xx + zz), yz - wx,  //
                          xz - wy, yz + wx, 1.0f - (xx + yy));
  return btTransform(basis, btVector3(position.x, position.y, position.z));
}

glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// glm's constructor takes w first, while Bullet's takes it last, so the order differs from
// ToBullet above.
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine
