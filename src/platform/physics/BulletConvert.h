#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btVector3;
class btQuaternion;
class btTransform;

namespace engine {

// Between glm and Bullet values; only the physics sources that include Bullet call these.
btVector3 ToBullet(const glm::vec3& v);
btQuaternion ToBullet(const glm::quat& q);
btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation);
glm::vec3 ToGlm(const btVector3& v);
glm::quat ToGlm(const btQuaternion& q);

}  // namespace engine
