#pragma once

#include <vector>

#include "game/core/IUpdateOptimizer.h"
#include "platform/camera/CameraBlend.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace engine {
class Animator;
class ComponentRegistry;
class Transform;
namespace camera {
class CameraBrain;
class FreeLookCamera;
class VirtualCameraBase;
}  // namespace camera
namespace render {
class Camera;
}
}  // namespace engine

namespace game {

class GameManager;

// Owns the game camera: the orbit camera that follows the player on foot, steered by drags on the
// right of the screen; the switch to the car's or the motorbike's follow camera and back; the rig's
// default blend; the hit shake; and the brain camera that the player's stick input is relative to.
class CameraManager : public engine::Component, public IUpdateOptimizer {
 public:
  static engine::Handle<CameraManager> _Instance;

  bool InitFromGameManager = true;
  engine::Handle<engine::SceneObject> Target;  // stored by SetTarget; nothing reads it
  engine::Handle<engine::camera::CameraBrain> CameraBrain;
  engine::Handle<engine::camera::FreeLookCamera> MainCamera;
  engine::Handle<engine::camera::VirtualCameraBase> CarCamera;
  engine::Handle<engine::camera::VirtualCameraBase> BikeCamera;
  engine::Handle<engine::render::Camera> camera;  // on the brain's object, taken at Init
  engine::Handle<GameManager> gameManager;
  std::vector<engine::Handle<engine::Animator>> CameraAnimators;
  float Senstivity = 0.5f;
  engine::camera::CameraBlendDefinition BlendMode{engine::camera::CameraBlendStyle::Cut, 1.0f, {}};

  static constexpr int kCulledLayer = 11;
  static constexpr float kCulledLayerDistance = 35.0f;  // metres

  static CameraManager* Instance();

  void Init();
  void AddUpdate() override;
  void RemoveUpdate() override;
  void TickUpdate() override;

  void Drive(bool isDrive);
  void Ride(bool isRide);
  // The brain's default blend style: ease in and out (true) or cut; duration and curve stay.
  void RigBlendMode(bool shouldBlend);
  void BlendModeChange(const engine::camera::CameraBlendDefinition& Blend);
  // Every listed state machine jumps to "HitCamera", in list order.
  void Shake();
  void AddCameraAnimator(engine::Animator* a);
  // The orbit camera's horizontal angle, degrees.
  void CameraRotateTo(float X);
  // The look step: the orbit camera's input values from the mouse axes, then the touch rules.
  void CameraInputCheck();
  void SetTarget(engine::Transform* t);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void Switch(engine::camera::VirtualCameraBase* vehicleCamera, bool toVehicle);
  void WarnOnce(const char* what, bool& flag);
  bool warnedNoOrbit_ = false, warnedNoBrain_ = false, warnedNoAnimator_ = false;
};

}  // namespace game
