/*
 * Checks that the HUD manager passes the player and the right camera to the navigation markers on
 * its own object. CameraMain picks the camera tagged MainCamera, while CarFollowCam picks the one
 * assigned to carFollowCamera and logs the player's name. Both cameras are in the scene before
 * either call.
 */
#include <gmock/gmock.h>
#include <limits>

#include "GameFixture.h"
#include "game/ui/HudManager.h"
#include "game/ui/LoadingBar.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/timer.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationMarkers.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace gametest {
namespace {

using engine::SceneObject;

class HudManagerTest : public GameTest {};

TEST_F(HudManagerTest, MarkersFollowThePlayerThroughTheChosenCamera) {
  auto& main = Make("Main Camera");
  main.SetTag("MainCamera");
  auto* mainCamera = main.AddComponent<engine::render::Camera>();
  auto* carCamera = Make("Car Camera").AddComponent<engine::render::Camera>();
  auto& player = Make("Officer Kim");
  auto& hudObject = Make("HUD");
  auto* markers = hudObject.AddComponent<engine::ui::NavigationMarkers>();
  auto* hud = hudObject.AddComponent<game::HudManager>();
  hud->carFollowCamera = carCamera;
  LoadStaged();
  Frames(1);
  hud->CameraMain(&player);
  EXPECT_EQ(markers->player.Get(), &player);
  EXPECT_EQ(markers->camera.Get(), mainCamera);
  engine::LogCapture log;
  // Switches the camera on the same markers, so the earlier main camera must be replaced.
  hud->CarFollowCam(&player);
  EXPECT_TRUE(log.Contains("log: Officer Kim"));
  EXPECT_EQ(markers->camera.Get(), carCamera);
}

TEST_F(HudManagerTest, WithoutMarkersOnItsObjectItOnlyLogs) {
  auto* hud = Make("HUD").AddComponent<game::HudManager>();
  LoadStaged();
  Frames(1);
  engine::LogCapture log;
  // The player is null and the markers are missing; the call must return and name the missing
  // component in the log.
  hud->CameraMain(nullptr);
  EXPECT_TRUE(log.Contains("NavigationMarkers"));
}

}  // namespace
}  // namespace gametest
