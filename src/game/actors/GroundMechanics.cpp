/*
 * Moves a character by the animator's root motion on the ground and by rigid body physics in the
 * air. A Move call takes a world-space direction and runs in a fixed order: ground probes,
 * obstacle check, turn, jump or fall, animator parameters. OnAnimatorMove then turns the
 * animation's displacement into body velocity while the character is grounded. The steps share
 * m_IsGrounded and the two probe distances, which the airborne code changes and a landing
 * restores.
 */
#include "game/actors/GroundMechanics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMaskField.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {
const engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
}  // namespace

GroundMechanics::GroundMechanics() { ReceiveCallbacks(engine::kAnimatorMove); }

engine::Animator* GroundMechanics::animator() const { return m_Animator.Get(); }
engine::Rigidbody* GroundMechanics::rigidbody() const { return m_Rigidbody.Get(); }

float GroundMechanics::FrameTime() const { return engine().time().deltaTime; }

void GroundMechanics::OnEnable() { AddFixedUpdate(); }
void GroundMechanics::OnDisable() { RemoveFixedUpdate(); }

void GroundMechanics::AddFixedUpdate() {
  if (GameManager* manager = GameManager::Instance())
    manager->m_FixedTickUpdate.Append<&GroundMechanics::FixedTickUpdate>(this);
}

void GroundMechanics::RemoveFixedUpdate() {
  if (GameManager* manager = GameManager::Instance())
    manager->m_FixedTickUpdate.Remove<&GroundMechanics::FixedTickUpdate>(this);
}

void GroundMechanics::Start() {
  m_Animator = engine::Handle<engine::Animator>(sceneObject().GetComponent<engine::Animator>());
  m_Rigidbody = engine::Handle<engine::Rigidbody>(sceneObject().GetComponent<engine::Rigidbody>());
  m_Capsule = engine::Handle<engine::CapsuleCollider>(sceneObject().GetComponent<engine::CapsuleCollider>());
  if (engine::Rigidbody* body = m_Rigidbody.Get()) {
    body->useGravity = true;
    // Keeps collisions from tipping the character over; its turns are written to the transform by
    // ApplyExtraTurnRotation.
    body->freezeRotationX = body->freezeRotationY = body->freezeRotationZ = true;
  }
  // The working distances are overwritten in the air, so the configured ones are kept here. A
  // later change to the working fields is lost at the next grounded check.
  m_OrigGroundCheckDistance = m_GroundCheckDistance;
  m_OrigGroundCheckDistanceOffset = m_GroundCheckDistanceOffset;
  if (engine::Animator* a = m_Animator.Get())
    for (const char* name : {"Forward", "Turn", "OnGround", "CanMove"})
      if (!a->HasParameter(name))
        engine::Log::Warning("GroundMechanics on '" + sceneObject().Path() + "': its Animator has no parameter '" +
                             name + "'; the character walks without it");
  WarnMissing();
}

void GroundMechanics::WarnMissing() {
  if (warned_) return;
  std::string missing;
  if (!m_Animator) missing += " an Animator";
  if (!m_Rigidbody) missing += " a Rigidbody";
  if (!m_Capsule) missing += " a CapsuleCollider";
  if (missing.empty()) return;
  warned_ = true;
  engine::Log::Warning("GroundMechanics on '" + sceneObject().Path() + "': the object lacks" + missing +
                       "; the character does not move without them");
}

void GroundMechanics::SetRootMotion(bool on) {
  if (engine::Animator* a = m_Animator.Get()) a->applyRootMotion = on;
}

void GroundMechanics::Move(glm::vec3 move, bool m_Jump) {
  // A stopped player skips the ground check too, so m_IsGrounded keeps its last value.
  if (isPlayerStop) return;
  if (!m_Rigidbody || !m_Animator) {
    WarnMissing();
    return;
  }
  // Only longer vectors are cut to length 1. Shorter ones keep their length, which tells walking
  // from running, and a zero vector is never normalised.
  if (glm::length(move) > 1.0f) move = glm::normalize(move);
  m_LocalMove = transform().InverseTransformDirection(move);
  // Runs before m_ForwardAmount is renewed, so the probe spread follows the amount of the previous
  // call.
  Grounded();
  CanMoveForward = CanMove(transform().forward());
  // An obstacle takes away the forward part only; the turn below still works, so the character can
  // turn away from a wall.
  m_ForwardAmount = CanMoveForward ? m_LocalMove.z : 0.0f;
  // The angle from the facing direction in radians: 0 straight ahead, about 1.57 to the right, and
  // 0 for no input.
  m_TurnAmount = std::atan2(m_LocalMove.x, m_LocalMove.z);
  ApplyExtraTurnRotation();
  if (m_IsGrounded) HandleGroundedMovement(m_Jump);
  else
    HandleAirborneMovement();
  UpdateAnimator(m_LocalMove);
}

void GroundMechanics::Grounded() {
  glm::vec3 p = transform().position();
  // The probes start above the feet and reach below them: with distance 0.3 and offset 0.2 they
  // run from 0.3 above to 0.2 below, 0.5 in all.
  glm::vec3 lift(p.x, p.y + m_GroundCheckDistance, p.z);
  // Running sets the two probes further apart: with MinDistance 0.1, MaxDistance 0.3 and a forward
  // amount of 0.5 each lies 0.2 from the centre.
  float spread = MinDistance + (MaxDistance - MinDistance) * std::clamp(m_ForwardAmount, 0.0f, 1.0f);
  glm::vec3 forward = transform().forward();
  glm::vec3 front = lift + forward * spread;
  glm::vec3 rear = lift - forward * spread;
  float length = m_GroundCheckDistance + m_GroundCheckDistanceOffset;
  bool hitGround = false;
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(engine());
  // Right after a jump the body has not moved yet, and the probes would find the ground and cancel
  // it. They stay off until the fixed clock passes the time of the jump; a negative time means
  // there was none.
  const bool leaving = jumpFixedTime_ >= 0.0 && engine().time().fixedTime <= jumpFixedTime_;
  if (physics && !leaving) {
    engine::RaycastHit hit;
    // One hit is enough to count as grounded. A probe that misses keeps its last point, which
    // still enters the average below.
    if (physics->Raycast(front, kDown, length, GroundMask, hit)) {
      ForwardPosition = hit.point;
      hitGround = true;
    }
    if (physics->Raycast(rear, kDown, length, GroundMask, hit)) {
      BackwardPositon = hit.point;
      hitGround = true;
    }
  }
  if (hitGround) {
    float target = (ForwardPosition.y + BackwardPositon.y) * 0.5f;
    // Eases the height instead of snapping it: a frame of 0.02 s closes 0.3 of the gap. The clamp
    // prevents overshoot in frames longer than 1/15 s.
    float height = p.y + (target - p.y) * std::clamp(15.0f * FrameTime(), 0.0f, 1.0f);
    transform().SetPosition({p.x, height, p.z});
    m_IsGrounded = true;
    SetRootMotion(!isPlayerStop);
  } else {
    m_IsGrounded = false;
    SetRootMotion(false);
  }
  // On the ground the height is set by the line above, so physics must not move it; in the air the
  // axis is freed for jump and gravity.
  SetConstraintsPositionY(m_IsGrounded);
  if (m_IsGrounded) {
    m_GroundCheckDistance = m_OrigGroundCheckDistance;
    m_GroundCheckDistanceOffset = m_OrigGroundCheckDistanceOffset;
  } else {
    m_GroundCheckDistance = m_GroundCheckDistanceOffset = kAirborneCheck;
  }
  if (physics) {
    const engine::Color& color = BoolToColor(hitGround, kGreen, kRed);
    physics->DrawLine(front, front + kDown * length, color);
    physics->DrawLine(rear, rear + kDown * length, color);
  }
}

bool GroundMechanics::CanMove(glm::vec3 moveDir) {
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(engine());
  // A cast distance of zero or less turns the check off, and without a physics world the way
  // counts as free.
  if (!physics || !(ForwarCastDistance > 0.0f)) return true;
  glm::vec3 origin = transform().position() + glm::vec3(0.0f, ForwarCastHeight, 0.0f);
  physics->DrawLine(origin, origin + moveDir * ForwarCastDistance, kRed);
  engine::RaycastHit hit;
  return !physics->Raycast(origin, moveDir, ForwarCastDistance, engine::LayerMask::DefaultQuery(), hit);
}

void GroundMechanics::ApplyExtraTurnRotation() {
  // Gives degrees per second for each radian of turn. With 180 standing, 360 moving and a forward
  // amount of 0.5 the factor is 270, so a turn of 1.57 in 0.02 s yields about 8.5 degrees.
  float factor =
      m_StationaryTurnSpeed + (m_MovingTurnSpeed - m_StationaryTurnSpeed) * std::clamp(m_ForwardAmount, 0.0f, 1.0f);
  float degrees = m_TurnAmount * factor * FrameTime();
  transform().localRotation =
      transform().localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

void GroundMechanics::HandleGroundedMovement(bool jump) {
  engine::Animator* a = m_Animator.Get();
  // A jump also needs the animator's first layer to be in the "Grounded" state; a press in another
  // state is not kept for later.
  if (!jump || !m_IsGrounded || a->GetCurrentStateName(0) != "Grounded") return;
  // Grounded has just frozen the height, and the jump speed could not lift the body while that
  // holds.
  SetConstraintsPositionY(false);
  engine::Rigidbody* body = m_Rigidbody.Get();
  glm::vec3 v = body->velocity();
  body->SetVelocity({v.x, m_JumpPower, v.z});
  jumpFixedTime_ = engine().time().fixedTime;
  // Together with root motion off, this keeps OnAnimatorMove from replacing the jump velocity with
  // the animation's.
  m_IsGrounded = false;
  SetRootMotion(false);
  m_GroundCheckDistance = m_GroundCheckDistanceOffset = kAirborneCheck;
}

void GroundMechanics::HandleAirborneMovement() {
  engine::Rigidbody* body = m_Rigidbody.Get();
  glm::vec3 gravity(0.0f, -9.81f, 0.0f);
  if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(engine())) gravity = physics->gravity();
  // The extra gravity acts as an acceleration spread over the fixed steps by this frame's share of
  // one, so the character falls the same at every frame rate and mass.
  float fixedStep = engine().time().fixedDeltaTime;
  float share = fixedStep > 0.0f ? FrameTime() / fixedStep : 0.0f;
  // The body already falls by normal gravity, so only the excess is added: a multiplier of 1 adds
  // nothing, 2 adds gravity once more. With frames of 0.01 s and steps of 0.02 s the share is 0.5,
  // and two frames make up one step.
  body->AddForce((gravity * m_GravityMultiplier - gravity) * share, engine::ForceMode::Acceleration);
  // On the way down the configured reach comes back, so that the probes can find the landing.
  if (body->velocity().y < 0.0f) {
    m_GroundCheckDistance = m_OrigGroundCheckDistance;
    m_GroundCheckDistanceOffset = m_OrigGroundCheckDistanceOffset;
  } else {
    m_GroundCheckDistance = m_GroundCheckDistanceOffset = kAirborneCheck;
  }
}

void GroundMechanics::UpdateAnimator(glm::vec3 move) {
  engine::Animator* a = m_Animator.Get();
  float dt = FrameTime();
  a->SetFloat("Turn", m_TurnAmount, kDampTime, dt);
  a->SetBool("OnGround", m_IsGrounded);
  a->SetBool("CanMove", CanMoveForward);
  a->SetFloat("Forward", m_ForwardAmount, kDampTime, dt);
  // The multiplier applies only to grounded movement; standing and airborne animations play at
  // normal speed.
  a->speed = m_IsGrounded && glm::length(move) > 0.0f ? m_AnimSpeedMultiplier : 1.0f;
}

void GroundMechanics::SetConstraintsPositionY(bool freez) {
  engine::Rigidbody* body = m_Rigidbody.Get();
  if (!body) return;
  body->freezeRotationX = body->freezeRotationY = body->freezeRotationZ = true;
  body->freezePositionY = freez;
}

void GroundMechanics::StopPlayer(bool state) {
  isPlayerStop = state;
  // Releasing the player only clears the flag; the next Move call brings the motion back.
  if (!state) return;
  if (engine::Rigidbody* body = m_Rigidbody.Get()) body->SetVelocity(glm::vec3(0.0f));
  if (engine::Animator* a = m_Animator.Get()) {
    a->SetBool("CanMove", false);
    a->SetFloat("Forward", 0.0f, kDampTime, FrameTime());
  }
}

void GroundMechanics::OnAnimatorMove() {
  float dt = FrameTime();
  engine::Animator* a = m_Animator.Get();
  engine::Rigidbody* body = m_Rigidbody.Get();
  // In the air the velocity belongs to physics, and a paused frame with dt = 0 would divide by
  // zero.
  if (!a || !body || !m_IsGrounded || !(dt > 0.0f) || isPlayerStop) return;
  // Displacement over time: 0.04 m in a frame of 0.02 s gives 2 m/s at multiplier 1.
  body->SetVelocity(a->deltaPosition() * m_MoveSpeedMultiplier / dt);
}

void GroundMechanics::Register(engine::ComponentRegistry& registry) {
  registry.Add<GroundMechanics>("GroundMechanics")
      .Field("CanMoveForward", &GroundMechanics::CanMoveForward)
      .Field("m_MovingTurnSpeed", &GroundMechanics::m_MovingTurnSpeed)
      .Field("m_StationaryTurnSpeed", &GroundMechanics::m_StationaryTurnSpeed)
      .Field("m_JumpPower", &GroundMechanics::m_JumpPower)
      .Field("m_GravityMultiplier", &GroundMechanics::m_GravityMultiplier)
      .Field("m_MoveSpeedMultiplier", &GroundMechanics::m_MoveSpeedMultiplier)
      .Field("m_AnimSpeedMultiplier", &GroundMechanics::m_AnimSpeedMultiplier)
      .Field("m_GroundCheckDistance", &GroundMechanics::m_GroundCheckDistance)
      .Field("m_GroundCheckDistanceOffset", &GroundMechanics::m_GroundCheckDistanceOffset)
      .Field("MinDistance", &GroundMechanics::MinDistance)
      .Field("MaxDistance", &GroundMechanics::MaxDistance)
      .Field("GroundMask", &GroundMechanics::GroundMask)
      .Field("ForwarCastHeight", &GroundMechanics::ForwarCastHeight)
      .Field("ForwarCastDistance", &GroundMechanics::ForwarCastDistance)
      .Field("m_IsGrounded", &GroundMechanics::m_IsGrounded)
      .Field("m_TurnAmount", &GroundMechanics::m_TurnAmount)
      .Field("m_ForwardAmount", &GroundMechanics::m_ForwardAmount)
      .Field("m_Capsule", &GroundMechanics::m_Capsule)
      .Field("ForwardPosition", &GroundMechanics::ForwardPosition)
      .Field("BackwardPositon", &GroundMechanics::BackwardPositon)
      .Field("isPlayerStop", &GroundMechanics::isPlayerStop)
      .Operation("StopPlayer", &GroundMechanics::StopPlayer)
      .Operation("SetConstraintsPositionY", &GroundMechanics::SetConstraintsPositionY);
}

}  // namespace game
