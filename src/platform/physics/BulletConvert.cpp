/*
 * Copies vectors, quaternions and poses component by component between glm and Bullet.
 */
#include "platform/physics/BulletConvert.h"

#include <LinearMath/btTransform.h>

namespace engine {

btVector3 ToBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

btQuaternion ToBullet(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}

glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// glm's constructor takes w first, while Bullet's takes it last, so the order differs from
// ToBullet above.
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine
