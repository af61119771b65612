/*
 * Switches hand IK and finger posing as one unit. SetIk handles the two hand effectors first and
 * the two posers after them, and skips each part whose reference is empty, so a one-handed setup
 * works. OnEnable and OnDisable reach it only while HandleFromActionTrigger is off.
 */
#include "game/actors/StateIK.h"

#include "game/story/MissingReference.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/HandPoser.h"

namespace game {

void StateIK::OnEnable() {
  if (!HandleFromActionTrigger) SetIk(true);
}

void StateIK::OnDisable() {
  if (!HandleFromActionTrigger) SetIk(false);
}

void StateIK::SetIk(bool status) {
  const float w = status ? 1.0f : 0.0f;
  auto aim = [&](engine::SceneObject* marker, bool left) {
    if (!marker) return;
    // Body is looked up only once a marker exists, so a component without markers reports nothing;
    // warned_ keeps the report to one for both hands and later calls.
    engine::BipedIK* body = Body.Get();
    if (!body) {
      if (!warned_) MissingReference::Report(*this, "Body", "the hands are not placed");
      warned_ = true;
      return;
    }
    engine::IkEffector& effector = left ? body->leftHand : body->rightHand;
    effector.target = engine::Handle<engine::SceneObject>(marker);
    // A weight whose flag is off keeps the value it had, whether IK goes on or off.
    if (EffectPostion) effector.positionWeight = w;
    if (EffectRotation) effector.rotationWeight = w;
  };
  aim(LeftHand.Get(), true);
  aim(RightHand.Get(), false);
  if (engine::HandPoser* poser = RightHandPoser.Get()) {
    // The root is written before the poser is switched, so enabling finds the new pose in place.
    poser->SetPoseRoot(status ? RightHandPoseTransfrom.Get() : nullptr);
    poser->SetEnabled(status);
  }
  if (engine::HandPoser* poser = LeftHandPoser.Get()) {
    poser->SetPoseRoot(status ? LeftHandPoseTransForm.Get() : nullptr);
    poser->SetEnabled(status);
  }
}

void StateIK::Register(engine::ComponentRegistry& registry) {
  registry.Add<StateIK>("StateIK")
      .Field("HandleFromActionTrigger", &StateIK::HandleFromActionTrigger)
      .Field("Body", &StateIK::Body)
      .Field("EffectPostion", &StateIK::EffectPostion)
      .Field("EffectRotation", &StateIK::EffectRotation)
      .Field("RightHand", &StateIK::RightHand)
      .Field("LeftHand", &StateIK::LeftHand)
      .Field("RightHandPoser", &StateIK::RightHandPoser)
      .Field("LeftHandPoser", &StateIK::LeftHandPoser)
      .Field("RightHandPoseTransfrom", &StateIK::RightHandPoseTransfrom)
      .Field("LeftHandPoseTransForm", &StateIK::LeftHandPoseTransForm)
      .Operation("SetIk", &StateIK::SetIk);
}

}  // namespace game
