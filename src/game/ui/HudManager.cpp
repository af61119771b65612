/*
 * Hands a player object and a camera to the navigation markers that sit on the same object. Start
 * looks the markers up once, and both public operations reach them through Markers, so they have
 * an effect only after Start has run. They differ in the camera: one asks for the main camera at
 * the time of the call, the other uses the camera set in the field.
 */
#include "game/ui/HudManager.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

void HudManager::Start() {
  thisNavigationSstem =
      engine::Handle<engine::ui::NavigationMarkers>(sceneObject().GetComponent<engine::ui::NavigationMarkers>());
}

engine::ui::NavigationMarkers* HudManager::Markers() {
  engine::ui::NavigationMarkers* markers = thisNavigationSstem.Get();
  // A missing component is reported on each call, and the null result makes the callers skip their
  // work.
  if (!markers)
    engine::Log::Warning("HudManager on '" + sceneObject().Path() + "' has no NavigationMarkers on its object");
  return markers;
}

void HudManager::CameraMain(engine::SceneObject* player) {
  if (engine::ui::NavigationMarkers* markers = Markers())
    markers->SetPlayerAndCamera(player, engine::render::Camera::Main(engine()));
}

void HudManager::CarFollowCam(engine::SceneObject* player) {
  engine::Log::Info(player ? player->name() : std::string("(none)"));
  // An unset camera is only warned about; the markers still receive the player.
  if (!carFollowCamera) engine::Log::Warning("HudManager.carFollowCamera is not set");
  if (engine::ui::NavigationMarkers* markers = Markers()) markers->SetPlayerAndCamera(player, carFollowCamera.Get());
}

void HudManager::Register(engine::ComponentRegistry& registry) {
  registry.Add<HudManager>("HudManager")
      .Field("carFollowCamera", &HudManager::carFollowCamera)
      .Operation("CameraMain", &HudManager::CameraMain)
      .Operation("CarFollowCam", &HudManager::CarFollowCam);
}

}  // namespace game
