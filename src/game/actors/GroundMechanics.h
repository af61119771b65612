#pragma once

#include <glm/glm.hpp>

#include "game/core/IFixedUpdateOptimizer.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/LayerMask.h"

namespace engine {
class Animator;
class CapsuleCollider;
class ComponentRegistry;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// Ground locomotion of an animation-driven character: turns towards the move vector, writes the
// locomotion parameters ("Forward", "Turn", "OnGround", "CanMove"), keeps the feet on the ground
// with two downward rays, refuses to walk into obstacles, jumps only from the "Grounded" state, adds
// extra gravity in the air, and turns the animation's root motion into rigid-body velocity.
// Distances in metres, angles in degrees unless a name says radians.
class GroundMechanics : public engine::Component, public IFixedUpdateOptimizer {
 public:
  bool CanMoveForward = false;
  float m_MovingTurnSpeed = 360.0f;
  float m_StationaryTurnSpeed = 180.0f;
  float m_JumpPower = 12.0f;         // metres per second upwards
  float m_GravityMultiplier = 2.0f;  // total gravity in the air, in world gravities
  float m_MoveSpeedMultiplier = 1.0f;
  float m_AnimSpeedMultiplier = 1.0f;
  float m_GroundCheckDistance = 0.2f;        // working value: height of the ray origins above the pivot
  float m_GroundCheckDistanceOffset = 0.1f;  // working value: ray length below the pivot
  float MinDistance = 0.2f;                  // fore/aft spacing of the ground rays standing
  float MaxDistance = 0.5f;                  // at full forward amount
  engine::LayerMask GroundMask;
  float ForwarCastHeight = 0.0f;
  float ForwarCastDistance = 0.0f;  // 0: the obstacle probe never blocks
  bool m_IsGrounded = false;
  float m_TurnAmount = 0.0f;  // radians
  float m_ForwardAmount = 0.0f;
  engine::Handle<engine::CapsuleCollider> m_Capsule;
  glm::vec3 ForwardPosition{0.0f};
  glm::vec3 BackwardPositon{0.0f};
  float m_OrigGroundCheckDistance = 0.0f;
  float m_OrigGroundCheckDistanceOffset = 0.0f;
  bool isPlayerStop = false;

  static constexpr float kAirborneCheck = 0.01f;  // ground-check height and length while rising
  static constexpr float kDampTime = 0.1f;        // seconds, for "Forward" and "Turn"

  GroundMechanics();

  // One locomotion step; `move` in world space, at most unit length after normalising.
  void Move(glm::vec3 move, bool m_Jump);
  void StopPlayer(bool state);
  // The obstacle probe along `moveDir`: true when nothing is hit.
  bool CanMove(glm::vec3 moveDir);
  void SetConstraintsPositionY(bool freez);

  static float BoolToFloat(bool value, float p, float n) { return value ? p : n; }
  template <class C>
  static C BoolToColor(bool value, C p, C n) {
    return value ? p : n;
  }

  void AddFixedUpdate() override;
  void RemoveFixedUpdate() override;
  void FixedTickUpdate() override {}

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnAnimatorMove() override;

  engine::Animator* animator() const;
  engine::Rigidbody* rigidbody() const;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void Grounded();
  void ApplyExtraTurnRotation();
  void HandleGroundedMovement(bool jump);
  void HandleAirborneMovement();
  void UpdateAnimator(glm::vec3 move);
  void SetRootMotion(bool on);
  float FrameTime() const;
  void WarnMissing();

  engine::Handle<engine::Rigidbody> m_Rigidbody;
  engine::Handle<engine::Animator> m_Animator;
  glm::vec3 m_LocalMove{0.0f};
  // Fixed-step time of the last jump; until physics has stepped past it the body has not left the
  // ground yet, and the ground rays must not take it back (frames outrun fixed steps above 50 fps).
  double jumpFixedTime_ = -1.0;
  bool warned_ = false;
};

}  // namespace game
