/*
 * Feeds look input to the orbit camera, swaps that camera for a vehicle's and back, and plays the
 * shake on a list of animators. OnEnable puts TickUpdate in the GameManager's list, and each tick
 * runs CameraInputCheck. Init has to come first for touch look, because it stores the gameManager
 * handle that the mobile check reads. The cameras are held by handles that may be empty, so the
 * methods test them before use.
 */
#include "game/actors/CameraManager.h"

#include <algorithm>

#include "game/core/GameManager.h"
#include "game/core/ManagerStartup.h"
#include "game/core/SingletonLookup.h"
#include "platform/animation/Animator.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/FreeLookCamera.h"
#include "platform/camera/VirtualCameraBase.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/PointerPositions.h"
#include "platform/render/Camera.h"

namespace game {

engine::Handle<CameraManager> CameraManager::_Instance;

CameraManager* CameraManager::Instance() { return LookUpInstance(_Instance); }

void CameraManager::Awake() { ClaimAndQueueInit<&CameraManager::Init>(_Instance, this); }

void CameraManager::Start() {
  // With the flag on, Start leaves Init to another caller. Init appends the orbit camera's
  // animator without looking for a duplicate, so it is meant to run once.
  if (!InitFromGameManager) Init();
}

void CameraManager::OnEnable() { AddUpdate(); }
void CameraManager::OnDisable() { RemoveUpdate(); }

void CameraManager::AddUpdate() {
  if (GameManager* manager = GameManager::Instance()) manager->m_TickUpdate.Append<&CameraManager::TickUpdate>(this);
}

void CameraManager::RemoveUpdate() {
  if (GameManager* manager = GameManager::Instance()) manager->m_TickUpdate.Remove<&CameraManager::TickUpdate>(this);
}

void CameraManager::TickUpdate() { CameraInputCheck(); }

// The caller passes a flag of its own for each problem, so a warning about one missing part does
// not silence the others.
void CameraManager::WarnOnce(const char* what, bool& flag) {
  if (flag) return;
  flag = true;
  engine::Log::Warning("CameraManager on '" + sceneObject().Path() + "': " + what);
}

void CameraManager::Init() {
  gameManager = engine::Handle<GameManager>(GameManager::Instance());
  if (engine::camera::FreeLookCamera* orbit = MainCamera.Get()) {
    if (auto* animator = orbit->sceneObject().GetComponent<engine::Animator>())
      CameraAnimators.push_back(engine::Handle<engine::Animator>(animator));
    else
      WarnOnce("the orbit camera's object has no Animator; Shake plays nothing there", warnedNoAnimator_);
    // Only this manager feeds the orbit camera.
    orbit->xAxis.inputAxisName.clear();
    orbit->yAxis.inputAxisName.clear();
  } else {
    WarnOnce("MainCamera (the orbit camera) is not set; the look input goes nowhere", warnedNoOrbit_);
  }
  engine::camera::CameraBrain* brain = CameraBrain.Get();
  engine::render::Camera* real = brain ? brain->sceneObject().GetComponent<engine::render::Camera>() : nullptr;
  camera = engine::Handle<engine::render::Camera>(real);
  if (real) {
    // The distances of all layers are reset first, so that only layer 11 ends up with its own
    // limit of 35 metres.
    real->layerCullDistances = {};
    real->layerCullDistances[kCulledLayer] = kCulledLayerDistance;
  } else {
    WarnOnce("CameraBrain is not set, or its object has no Camera", warnedNoBrain_);
  }
}

void CameraManager::CameraInputCheck() {
  engine::camera::FreeLookCamera* orbit = MainCamera.Get();
  if (!orbit) return;
  const engine::input::Input& input = engine::input::Input::For(engine());
  // Written afresh on each tick, so a drag from the previous frame does not linger: without a
  // touch that matters, the mouse axes decide.
  orbit->xAxis.inputAxisValue = input.axes().GetAxis("Mouse X") * Senstivity;
  orbit->yAxis.inputAxisValue = input.axes().GetAxis("Mouse Y") * Senstivity;
  GameManager* manager = gameManager.Get();
  if (!manager || !manager->Mobile) return;
  // On a screen 1000 pixels wide the border is 1000 / 2.5 = 400, so a drag at x = 401 looks around
  // and one at x = 400 does not.
  float lookArea = input.screenSize().x / 2.5f;  // touches right of this (60 % of the screen) look around
  // The touches overwrite each other's result instead of adding up, so the last one in the list
  // that moved in the look area or ended decides. Touches over the UI are left out.
  for (const engine::input::Touch& touch : input.touches()) {
    if (engine::input::PointerPositions::IsOverUi(engine(), touch.fingerId)) continue;
    // A finger lifted on either side of the screen stops the look input, as the look area is
    // tested only for moves.
    if (touch.phase == engine::input::TouchPhase::Ended) {
      orbit->xAxis.inputAxisValue = 0.0f;
      orbit->yAxis.inputAxisValue = 0.0f;
    } else if (touch.phase == engine::input::TouchPhase::Moved && touch.position.x > lookArea) {
      // Drags have a fixed scale and do not use Senstivity: 20 pixels in a frame give 2.0.
      orbit->xAxis.inputAxisValue = touch.deltaPosition.x * 0.1f;
      orbit->yAxis.inputAxisValue = touch.deltaPosition.y * 0.1f;
    }
  }
}

void CameraManager::Switch(engine::camera::VirtualCameraBase* vehicleCamera, bool toVehicle) {
  engine::camera::CameraBrain* brain = CameraBrain.Get();
  // Set before the cameras are switched, so that the change between them finds this blend in
  // place. It replaces what RigBlendMode or BlendModeChange set earlier.
  if (brain) brain->defaultBlend = BlendMode;
  if (vehicleCamera) vehicleCamera->SetEnabled(toVehicle);
  if (engine::camera::FreeLookCamera* orbit = MainCamera.Get()) orbit->SetEnabled(!toVehicle);
  if (brain) {
    // Puts the brain's object back on its parent's origin without rotation; glm::quat takes w
    // first, so (1, 0, 0, 0) is the identity.
    brain->transform().localPosition = glm::vec3(0.0f);
    brain->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
}

void CameraManager::Drive(bool isDrive) { Switch(CarCamera.Get(), isDrive); }
void CameraManager::Ride(bool isRide) { Switch(BikeCamera.Get(), isRide); }

void CameraManager::RigBlendMode(bool shouldBlend) {
  if (engine::camera::CameraBrain* brain = CameraBrain.Get())
    brain->defaultBlend.style =
        shouldBlend ? engine::camera::CameraBlendStyle::EaseInOut : engine::camera::CameraBlendStyle::Cut;
}

// Replaces style, duration and curve together, and lasts until the next Drive or Ride puts
// BlendMode back.
void CameraManager::BlendModeChange(const engine::camera::CameraBlendDefinition& Blend) {
  if (engine::camera::CameraBrain* brain = CameraBrain.Get()) brain->defaultBlend = Blend;
}

void CameraManager::Shake() {
  // An entry whose animator can no longer be reached is skipped but stays in the list.
  for (const auto& handle : CameraAnimators)
    if (engine::Animator* animator = handle.Get()) animator->Play("HitCamera");
}

void CameraManager::AddCameraAnimator(engine::Animator* a) {
  if (!a) return;
  engine::Handle<engine::Animator> handle(a);
  // An animator that is already listed is not added again, so one Shake does not start its state
  // twice.
  if (std::find(CameraAnimators.begin(), CameraAnimators.end(), handle) == CameraAnimators.end())
    CameraAnimators.push_back(handle);
}

void CameraManager::CameraRotateTo(float X) {
  if (engine::camera::FreeLookCamera* orbit = MainCamera.Get()) orbit->SetHorizontalValue(X);
}

void CameraManager::SetTarget(engine::Transform* t) {
  // A null transform clears the target.
  Target = engine::Handle<engine::SceneObject>(t ? &t->sceneObject() : nullptr);
}

// camera and gameManager are left out of the fields because Init looks them up itself.
void CameraManager::Register(engine::ComponentRegistry& registry) {
  registry.Add<CameraManager>("CameraManager")
      .Field("InitFromGameManager", &CameraManager::InitFromGameManager)
      .Field("Target", &CameraManager::Target)
      .Field("CameraBrain", &CameraManager::CameraBrain)
      .Field("MainCamera", &CameraManager::MainCamera)
      .Field("CarCamera", &CameraManager::CarCamera)
      .Field("BikeCamera", &CameraManager::BikeCamera)
      .Field("CameraAnimators", &CameraManager::CameraAnimators)
      .Field("Senstivity", &CameraManager::Senstivity)
      .Field("BlendMode", &CameraManager::BlendMode)
      .Operation("Init", &CameraManager::Init)
      .Operation("Drive", &CameraManager::Drive)
      .Operation("Ride", &CameraManager::Ride)
      .Operation("RigBlendMode", &CameraManager::RigBlendMode)
      .Operation("Shake", &CameraManager::Shake)
      .Operation("AddCameraAnimator", &CameraManager::AddCameraAnimator)
      .Operation("CameraRotateTo", &CameraManager::CameraRotateTo)
      .Operation("CameraInputCheck", &CameraManager::CameraInputCheck)
      .Operation("SetTarget", &CameraManager::SetTarget);
}

}  // namespace game
