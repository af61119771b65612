#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

// Pose of a scene object relative to its parent (or to the world at the top level).
// World values are computed from the parent chain when read. Units: metres; rotations are
// unit quaternions; euler angles are in degrees.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  SceneObject& sceneObject() const { return owner_; }
  Transform* parent() const;

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  // Unit axes in world space: forward is +z, right +x, up +y.
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  glm::mat4 localToWorld() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
  // Turns so that forward points at `target`, keeping `worldUp` up. A target less than a
  // micrometre away leaves the rotation as it is.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
  // LookAt for a caller that knows where this transform is: forward along `direction`.
  void LookAlong(const glm::vec3& direction, const glm::vec3& worldUp = {0, 1, 0});

  // The unit rotation that turns +z onto the unit vector `forward` with +y as close to `up` as
  // it goes (glm's quatLookAtLH, normalized). Straight from the axes, without a matrix; with
  // `forward` (nearly) along `up` it is glm's own answer.
  static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up);

  static glm::quat FromEuler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& q);

 private:
  SceneObject& owner_;
};

}  // namespace engine
