#include <cmath>

#include "VehicleFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicles/VehicleFollowCamera.h"

namespace enginetest {
namespace {

using engine::vehicles::VehicleFollowCamera;

class VehicleFollowCameraTest : public VehicleTest {
 protected:
  VehicleFollowCamera& Camera(engine::SceneObject* target) {
    auto* camera = Make("CarCamera").AddComponent<VehicleFollowCamera>();
    camera->SetTarget(target);
    return *camera;
  }
  // One frame of the brain's work: the camera places itself.
  static glm::vec3 Frame(VehicleFollowCamera& camera, bool snap = false) {
    camera.UpdateState(kStep, snap);
    return camera.transform().position();
  }
};

TEST_F(VehicleFollowCameraTest, TrailsBehindTheCarSmoothlyAndSwingsRoundInATurn) {
  auto& car = Car();
  VehicleFollowCamera& camera = Camera(&car.sceneObject());
  glm::vec3 at = Frame(camera, true);
  glm::vec3 carAt = car.transform().position();
  EXPECT_NEAR(at.z, carAt.z - camera.distance, 0.01f);
  EXPECT_NEAR(at.y, carAt.y + camera.height, 0.01f);
  EXPECT_GT(glm::dot(camera.transform().forward(), glm::vec3(0, 0, 1)), 0.9f);  // looking at the car

  controls.axes["Vertical"] = 1;
  float widest = 0;
  for (int i = 0; i < 150; ++i) {
    if (i == 60) controls.axes["Horizontal"] = 1;
    Steps(1);
    glm::vec3 next = Frame(camera);
    widest = std::max(widest, glm::length(next - at) -
                                  glm::length(car.sceneObject().GetComponent<engine::Rigidbody>()->velocity()) * kStep);
    at = next;
  }
  EXPECT_LT(widest, 0.15f);  // never jumps: it moves about as far as the car does each frame
  // After the turn it is behind the car again, seen along the car's new heading.
  glm::vec3 back = car.transform().position() - car.transform().forward() * camera.distance;
  for (int i = 0; i < 120; ++i) {
    controls.axes["Vertical"] = 0;
    controls.buttons["Brake"] = true;
    Steps(1);
    at = Frame(camera);
    back = car.transform().position() - car.transform().forward() * camera.distance;
  }
  EXPECT_LT(glm::length(glm::vec2(at.x - back.x, at.z - back.z)), 0.5f);
  glm::vec3 toCar = glm::normalize(car.transform().position() - at);
  EXPECT_GT(glm::dot(camera.transform().forward(), toCar), 0.95f);
}

TEST_F(VehicleFollowCameraTest, ComesInFrontOfAWallRatherThanThroughIt) {
  auto& car = Car();
  Box(Make("Building", {0, 3, -4}), {20, 6, 1});  // between the car and where the camera wants to be
  auto& trigger = Make("Zone", {0, 1, -2});
  Box(trigger, {4, 4, 1}, true);  // triggers do not count
  VehicleFollowCamera& camera = Camera(&car.sceneObject());
  Steps(2);
  glm::vec3 at = Frame(camera, true);
  EXPECT_LT(camera.desiredPosition().z, -4.5f);  // it wanted to be behind the wall
  EXPECT_GT(at.z, -3.5f);                        // it stays on the car's side of it
  EXPECT_LT(at.z, 0);
  EXPECT_FALSE(log.Contains("warning"));
}

TEST_F(VehicleFollowCameraTest, WithoutATargetItWarnsOnceAndStaysAndANewTargetSnapsIt) {
  VehicleFollowCamera& camera = Camera(nullptr);
  camera.transform().SetPosition({5, 5, 5});
  for (int i = 0; i < 3; ++i) Frame(camera);
  EXPECT_EQ(log.Count("warning: VehicleFollowCamera on 'CarCamera': no target; it stays where it is"), 1);
  EXPECT_EQ(camera.transform().position(), glm::vec3(5, 5, 5));

  engine::SceneObject& far = Make("Far", {100, 0, 100});
  camera.SetTarget(&far);
  glm::vec3 at = Frame(camera);  // not a first frame for the brain, but a new target: it jumps there
  EXPECT_NEAR(at.x, 100, 0.01f);
  EXPECT_NEAR(at.z, 100 - camera.distance, 0.01f);
}

}  // namespace
}  // namespace enginetest
