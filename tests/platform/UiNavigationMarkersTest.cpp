/*
 * Checks where navigation markers go on a canvas for targets in front of, beside and behind the
 * camera. The fixture sets up a camera at the origin, a player behind it and a 1920 x 1080 canvas,
 * then hands player and camera to the markers component. Tests add targets through Target and read
 * the placements back through Place, which come in the order the targets were added.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/NavigationMarkers.h"
#include "platform/ui/UiClasses.h"

namespace enginetest {
namespace {

using engine::SceneObject;
using engine::ui::MarkerPlacement;
using engine::ui::NavigationMarkers;

class UiNavigationMarkersTest : public EngineTest {
 protected:
  UiNavigationMarkersTest() {
    engine::ui::RegisterUiClasses(registry);
    SceneObject& eye = *engine.CreateObject("Eye");  // at the origin, looking along +z
    camera = eye.AddComponent<engine::render::Camera>();
    SceneObject& hud = *engine.CreateObject("HUD");
    hud.AddComponent<engine::ui::Canvas>()->referenceResolution = {1920, 1080};
    markers = Child(hud, "Markers").AddComponent<NavigationMarkers>();
    player = engine.CreateObject("Player");
    // Kept apart from the camera so that a distance measured from the wrong one shows: a target at
    // z = 10 is 12 from the player but 10 from the camera.
    player->transform().localPosition = {0, 0, -2};
    markers->SetPlayerAndCamera(player, camera);
  }
  SceneObject& Target(const char* name, glm::vec3 at) {
    SceneObject& o = *engine.CreateObject(name);
    o.transform().localPosition = at;
    markers->AddTarget(&o);
    return o;
  }
  // The default screen is half the canvas in both directions, so a result left in screen pixels
  // would put the centre at (480, 270) and fail.
  std::vector<MarkerPlacement> Place(glm::vec2 screen = {960, 540}) {
    std::vector<MarkerPlacement> out;
    markers->Place(screen, out);
    return out;
  }

  engine::render::Camera* camera = nullptr;
  NavigationMarkers* markers = nullptr;
  SceneObject* player = nullptr;
};

TEST_F(UiNavigationMarkersTest, TargetsInViewSitWhereTheyAppearAndOthersOnTheEdge) {
  Target("Ahead", {0, 0, 10});
  Target("FarRight", {100, 0, 10});
  Target("Behind", {0, 0, -10});
  Target("BehindLeft", {-5, 0, -10});
  auto placed = Place();
  ASSERT_EQ(placed.size(), 4u);

  EXPECT_TRUE(placed[0].onScreen);
  EXPECT_NEAR(placed[0].position.x, 960, 1e-3);  // canvas pixels, though the screen is half the size
  EXPECT_NEAR(placed[0].position.y, 540, 1e-3);
  EXPECT_NEAR(placed[0].distance, 12, 1e-4) << "from the player";

  EXPECT_FALSE(placed[1].onScreen);
  // Markers off screen stop 50 canvas pixels short of the edge.
  EXPECT_NEAR(placed[1].position.x, 1920 - 50, 1e-3);
  EXPECT_NEAR(placed[1].position.y, 540, 1e-3);
  EXPECT_NEAR(placed[1].angle, 0, 1e-3);

  EXPECT_FALSE(placed[2].onScreen) << "straight behind points down";
  EXPECT_NEAR(placed[2].position.x, 960, 1e-3);
  EXPECT_NEAR(placed[2].position.y, 50, 1e-3);
  // Angles are in degrees: 0 points right, -90 down and 180 left.
  EXPECT_NEAR(placed[2].angle, -90, 1e-3);

  EXPECT_FALSE(placed[3].onScreen) << "behind and to the left shows on the left edge";
  // Dividing by a negative depth would flip the sign, -5 / -10 = 0.5, and send this marker to the
  // right edge.
  EXPECT_NEAR(placed[3].position.x, 50, 1e-3);
  // 180 and -180 are the same direction, so either sign passes.
  EXPECT_NEAR(std::abs(placed[3].angle), 180, 1e-3);
}

TEST_F(UiNavigationMarkersTest, SkipsInactiveAndDestroyedTargetsAndNeedsACamera) {
  SceneObject& hidden = Target("Hidden", {0, 0, 5});
  SceneObject& gone = Target("Gone", {0, 0, 5});
  Target("Kept", {0, 0, 5});
  hidden.SetActive(false);
  // Nothing takes the target off the markers' list, so the component itself must cope with one
  // that no longer exists.
  engine.Destroy(&gone);
  Frames(1);
  auto placed = Place();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].target->name(), "Kept");

  markers->SetCamera(nullptr);
  EXPECT_TRUE(Place().empty()) << "no camera given and none tagged MainCamera";
  camera->sceneObject().SetTag("MainCamera");
  EXPECT_EQ(Place().size(), 1u) << "falls back to the main camera";
}

}  // namespace
}  // namespace enginetest
