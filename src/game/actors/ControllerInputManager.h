#pragma once

#include <glm/glm.hpp>

#include "game/core/IUpdateOptimizer.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class GroundMechanics;

// Reads the touch controls once per frame ("Horizontal", "Vertical", "Jump" pressed this frame,
// "Run" held) and hands GroundMechanics a move vector relative to the rig's brain camera: half
// length while walking, full length while running.
class ControllerInputManager : public engine::Component, public IUpdateOptimizer {
 public:
  bool CanControl = true;
  engine::Handle<GroundMechanics> m_Character;
  engine::Handle<engine::SceneObject> m_Cam;  // the brain camera's object
  glm::vec3 m_CamForward{0.0f};
  glm::vec3 m_Move{0.0f};
  bool m_Jump = false;
  bool m_Run = false;

  void Init();
  void InputHandler();

  void AddUpdate() override;
  void RemoveUpdate() override;
  void TickUpdate() override { InputHandler(); }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  float Axis(const char* name);
  bool warnedAxis_ = false;
};

}  // namespace game
