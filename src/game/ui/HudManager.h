#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Camera.h"
#include "platform/ui/NavigationMarkers.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

// Points the HUD's navigation markers at the current player object and the camera it is seen by.
class HudManager : public engine::Component {
 public:
  engine::Handle<engine::ui::NavigationMarkers> thisNavigationSstem;  // on this object, taken before the first frame
  engine::Handle<engine::render::Camera> carFollowCamera;             // the car's follow camera

  // The markers follow `player`, seen through the scene's main camera.
  void CameraMain(engine::SceneObject* player);
  // Logs the player's name; the markers follow `player`, seen through the car's follow camera.
  void CarFollowCam(engine::SceneObject* player);

  void Start() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::ui::NavigationMarkers* Markers();
};

}  // namespace game
