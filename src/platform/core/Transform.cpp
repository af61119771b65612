#include "platform/core/Transform.h"

#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/SceneObject.h"

namespace engine {

namespace {
// The parent's transform. A file-local copy of parent() so that the walks up the chain below are
// inlined: a library built position-independent may not inline its own exported functions.
inline Transform* ParentOf(const SceneObject& owner) {
  SceneObject* p = owner.parent();
  return p ? &p->transform() : nullptr;
}

// The bits first: most transforms hold the very identity and unit scale they were made with, and
// two integer compares tell that; the float compares then take what only equals it (a -0).
constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};
constexpr glm::vec3 kOne{1.0f};
bool IsIdentity(const glm::quat& q) {
  return std::memcmp(&q, &kIdentity, sizeof q) == 0 || (q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f);
}
bool IsOne(const glm::vec3& v) {
  return std::memcmp(&v, &kOne, sizeof v) == 0 || (v.x == 1.0f && v.y == 1.0f && v.z == 1.0f);
}

inline glm::quat LookRotationOf(const glm::vec3& forward, const glm::vec3& up) {
  // In plain floats (the compiler keeps them in registers): the right axis is up x forward.
  const float fx = forward.x, fy = forward.y, fz = forward.z;
  float rx = up.y * fz - fy * up.z, ry = up.z * fx - fz * up.x, rz = up.x * fy - fx * up.y;
  const float rightSquared = rx * rx + ry * ry + rz * rz;
  // Closer than about half a degree to up, the right axis is mostly rounding: glm's answer, made
  // unit. (Below 1e-5 glm does not even make the right axis unit, and its quaternion is not.)
  if (!(rightSquared >= 1e-4f)) return glm::normalize(glm::quatLookAtLH(forward, up));
  const float inverse = 1.0f / std::sqrt(rightSquared);
  rx *= inverse, ry *= inverse, rz *= inverse;
  // The up axis, forward x right.
  const float ux = fy * rz - ry * fz, uy = fz * rx - rz * fx, uz = fx * ry - rx * fy;
  // The quaternion of the rotation whose columns are right, up and forward: the component of
  // largest magnitude is taken from the diagonal, the others from the off-diagonal pairs (as
  // glm's quat_cast does, in the same order and with the same signs).
  const float fourW = rx + uy + fz;
  const float fourX = rx - uy - fz;
  const float fourY = uy - rx - fz;
  const float fourZ = fz - rx - uy;
  int biggest = 0;
  float fourBiggest = fourW;
  if (fourX > fourBiggest) fourBiggest = fourX, biggest = 1;
  if (fourY > fourBiggest) fourBiggest = fourY, biggest = 2;
  if (fourZ > fourBiggest) fourBiggest = fourZ, biggest = 3;
  const float value = std::sqrt(fourBiggest + 1.0f) * 0.5f;
  const float mult = 0.25f / value;
  switch (biggest) {
    case 0: return {value, (uz - fy) * mult, (fx - rz) * mult, (ry - ux) * mult};
    case 1: return {(uz - fy) * mult, value, (ry + ux) * mult, (fx + rz) * mult};
    case 2: return {(fx - rz) * mult, (ry + ux) * mult, value, (uz + fy) * mult};
    default: return {(ry - ux) * mult, (fx + rz) * mult, (uz + fy) * mult, value};
  }
}
}  // namespace

Transform* Transform::parent() const { return ParentOf(owner_); }

glm::mat4 Transform::localToWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(glm::mat4(1.0f), localScale);
  if (Transform* p = ParentOf(owner_)) return p->localToWorld() * local;
  return local;
}

glm::vec3 Transform::position() const {
  if (Transform* p = ParentOf(owner_)) return p->TransformPoint(localPosition);
  return localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
  if (Transform* p = ParentOf(owner_)) {
    localPosition = p->InverseTransformPoint(world);
  } else {
    localPosition = world;
  }
}

glm::quat Transform::rotation() const {
  if (Transform* p = ParentOf(owner_)) return glm::normalize(p->rotation() * localRotation);
  return localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
  if (Transform* p = ParentOf(owner_)) {
    localRotation = glm::normalize(glm::inverse(p->rotation()) * world);
  } else {
    localRotation = glm::normalize(world);
  }
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
  // Applied z, then x, then y (roll, pitch, yaw), the usual order for characters and cameras.
  glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
  // Inverse of FromEuler (y * x * z order).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = -m[2][1];
  sx = glm::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i)
    if (deg[i] < 0) deg[i] += 360.0f;
  return deg;
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = FromEuler(degrees); }

glm::vec3 Transform::lossyScale() const {
  if (Transform* p = ParentOf(owner_)) return p->lossyScale() * localScale;
  return localScale;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  // Scale, turn and move through each transform up the chain: what the matrices of localToWorld
  // do to a point, without building them (route points and children read this every frame).
  // Unscaled, unturned levels (lanes, groups of points) only move it: the same sum, exactly.
  glm::vec3 point = local;
  for (const Transform* t = this; t; t = ParentOf(t->owner_)) {
    if (!IsOne(t->localScale)) point *= t->localScale;
    if (!IsIdentity(t->localRotation)) point = t->localRotation * point;
    point += t->localPosition;
  }
  return point;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) { LookAlong(target - position(), worldUp); }

void Transform::LookAlong(const glm::vec3& direction, const glm::vec3& worldUp) {
  float length = glm::length(direction);
  if (length < 1e-6f) return;
  // The same unit vector as glm::normalize (which multiplies by the inverse square root).
  glm::quat world = LookRotationOf(direction * (1.0f / length), worldUp);
  // At the top of the scene the rotation is unit already; under a parent it is turned into the
  // parent's frame and made unit, as SetRotation does.
  Transform* p = ParentOf(owner_);
  localRotation = p ? glm::normalize(glm::inverse(p->rotation()) * world) : world;
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) { return LookRotationOf(forward, up); }

}  // namespace engine
