#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class BipedIK;
class ComponentRegistry;
class HandPoser;
class SceneObject;
}  // namespace engine

namespace game {

// Puts a character's hands on markers through the hand effectors of its BipedIK and shapes its
// fingers through hand posers. SetIk(true) aims the effectors at the markers and writes weight 1
// (position and/or rotation, as EffectPostion / EffectRotation say), SetIk(false) writes 0 and leaves
// the targets where they are. With HandleFromActionTrigger the action triggers switch it; without,
// enabling and disabling the component does.
class StateIK : public engine::Component {
 public:
  bool HandleFromActionTrigger = true;
  engine::Handle<engine::BipedIK> Body;
  bool EffectPostion = true;
  bool EffectRotation = false;
  engine::Handle<engine::SceneObject> RightHand;
  engine::Handle<engine::SceneObject> LeftHand;
  engine::Handle<engine::HandPoser> RightHandPoser;
  engine::Handle<engine::HandPoser> LeftHandPoser;
  engine::Handle<engine::SceneObject> RightHandPoseTransfrom;
  engine::Handle<engine::SceneObject> LeftHandPoseTransForm;

  void OnEnable() override;
  void OnDisable() override;

  void SetIk(bool status);

  static void Register(engine::ComponentRegistry& registry);

 private:
  bool warned_ = false;
};

}  // namespace game
