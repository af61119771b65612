/*
 * Turns the movement axes and the jump and run buttons into one GroundMechanics::Move call per
 * tick. OnEnable puts the tick in the GameManager's list, Init finds the camera object and the
 * character, and InputHandler builds the world-space vector from them. Without a character on the
 * object a tick does nothing.
 */
#include "game/actors/ControllerInputManager.h"

#include <string>

#include "game/actors/CameraManager.h"
#include "game/actors/GroundMechanics.h"
#include "game/core/GameManager.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace game {

void ControllerInputManager::OnEnable() { AddUpdate(); }
void ControllerInputManager::OnDisable() { RemoveUpdate(); }
void ControllerInputManager::Start() { Init(); }

void ControllerInputManager::AddUpdate() {
  if (GameManager* manager = GameManager::Instance())
    manager->m_TickUpdate.Append<&ControllerInputManager::TickUpdate>(this);
}

void ControllerInputManager::RemoveUpdate() {
  if (GameManager* manager = GameManager::Instance())
    manager->m_TickUpdate.Remove<&ControllerInputManager::TickUpdate>(this);
}

void ControllerInputManager::Init() {
  CameraManager* cameras = CameraManager::Instance();
  // Reads the CameraBrain field directly, so it does not matter whether CameraManager::Init has
  // run yet.
  engine::camera::CameraBrain* brain = cameras ? cameras->CameraBrain.Get() : nullptr;
  m_Cam = engine::Handle<engine::SceneObject>(brain ? &brain->sceneObject() : nullptr);
  if (!brain)
    engine::Log::Warning("ControllerInputManager on '" + sceneObject().Path() +
                         "': no CameraManager with a CameraBrain; the stick moves along world axes");
  // Replaces a character set by content with the one on this object.
  m_Character = engine::Handle<GroundMechanics>(sceneObject().GetComponent<GroundMechanics>());
  if (!m_Character)
    engine::Log::Warning("ControllerInputManager on '" + sceneObject().Path() +
                         "': no GroundMechanics on the object; nothing moves");
}

float ControllerInputManager::Axis(const char* name) {
  const engine::input::VirtualAxes& axes = engine::input::Input::For(engine()).axes();
  // One flag serves all axes, so only the first missing axis is named.
  if (!warnedAxis_ && !axes.HasAxis(name)) {
    warnedAxis_ = true;
    engine::Log::Warning("ControllerInputManager on '" + sceneObject().Path() + "': no control offers the axis '" +
                         name + "'; it reads 0");
  }
  return axes.GetAxis(name);
}

void ControllerInputManager::InputHandler() {
  GroundMechanics* character = m_Character.Get();
  if (!character) return;
  if (!CanControl) {
    // Move is still called, with a zero vector, so that the ground check and the animator go on
    // and the character comes to rest instead of keeping its last input.
    character->Move(glm::vec3(0.0f), false);
    return;
  }
  float h = Axis("Horizontal");
  float v = Axis("Vertical");
  const engine::input::VirtualAxes& axes = engine::input::Input::For(engine()).axes();
  if (!m_Jump) m_Jump = axes.GetButtonDown("Jump");
  if (engine::SceneObject* cam = m_Cam.Get()) {
    glm::vec3 forward = cam->transform().forward();
    // The height is dropped and the length restored, so a tilted camera does not slow the walk:
    // (0, -0.6, 0.8) becomes (0, 0, 1). A camera that looks straight down has no heading, and
    // dividing by its zero length would give NaN.
    forward.y = 0.0f;
    float length = glm::length(forward);
    m_CamForward = length > 1e-6f ? forward / length : glm::vec3(0.0f);
    m_Move = v * m_CamForward + h * cam->transform().right();
  } else {
    m_Move = v * glm::vec3(0.0f, 0.0f, 1.0f) + h * glm::vec3(1.0f, 0.0f, 0.0f);
  }
  m_Run = axes.GetButton("Run");
  // A full push forward gives length 0.5 when walking and 1 when running. Both axes at full give
  // about 1.41, which Move cuts to 1.
  if (!m_Run) m_Move *= 0.5f;
  character->Move(m_Move, m_Jump);
  // Cleared once handed over, so that one press asks for one jump.
  m_Jump = false;
}

void ControllerInputManager::Register(engine::ComponentRegistry& registry) {
  registry.Add<ControllerInputManager>("ControllerInputManager")
      .Field("CanControl", &ControllerInputManager::CanControl)
      .Field("m_Character", &ControllerInputManager::m_Character)
      .Field("m_Cam", &ControllerInputManager::m_Cam)
      .Field("m_CamForward", &ControllerInputManager::m_CamForward)
      .Field("m_Move", &ControllerInputManager::m_Move)
      .Field("m_Jump", &ControllerInputManager::m_Jump)
      .Field("m_Run", &ControllerInputManager::m_Run)
      .Operation("Init", &ControllerInputManager::Init)
      .Operation("InputHandler", &ControllerInputManager::InputHandler);
}

}  // namespace game
