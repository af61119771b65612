#pragma once

#include "game/core/IUpdateOptimizer.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class LookAtIK;
namespace render {
class Camera;
}
}  // namespace engine

namespace game {

// Fades the character's look-at in while `camera` stands outside the cone of `viewAngle` degrees
// around its facing (beside or behind it; the edge counts as outside) and out while the camera is
// inside, by at most 2 per second. The LookAtIK is the one on the same object; its target is content.
// Without a camera set, the one on the object tagged "MainCamera" is taken before the first frame,
// so that characters placed from templates (which cannot name scene objects) still react.
class LookAtIKHandler : public engine::Component, public IUpdateOptimizer {
 public:
  engine::Handle<engine::render::Camera> camera;
  float viewAngle = 150;                    // degrees, the full cone
  engine::Handle<engine::LookAtIK> lookAt;  // found before the first frame
  bool look = false;                        // the camera was outside the cone in the last tick
  float w = 0;                              // current weight

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void AddUpdate() override;
  void RemoveUpdate() override;
  void TickUpdate() override;
  void Handler();

  static float BoolToFloat(bool value, float p, float n) { return value ? p : n; }

  static void Register(engine::ComponentRegistry& registry);

 private:
  bool warned_ = false;
};

}  // namespace game
