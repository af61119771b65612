/*
 * Tests the camera's conversions between world and screen, the choice of main camera and the cull
 * distance field. The conversion test sends points to the screen and back, then checks the same
 * pixels against the picking ray and the view and projection matrices, so the separate routes must
 * agree. The field test reads JSON through the class registry, which the fixture fills in its
 * constructor.
 */
#include <string>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderClasses.h"

namespace enginetest {
namespace {

using engine::SceneObject;
using engine::render::Camera;
using nlohmann::json;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class RenderCameraTest : public EngineTest {
 protected:
  RenderCameraTest() { engine::render::RegisterRenderClasses(registry); }
  Camera& MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
    SceneObject& o = *engine.CreateObject(name);
    o.SetTag(tag);
    return *o.AddComponent<Camera>();
  }
};

TEST_F(RenderCameraTest, WorldToScreenAndBackAgreeWithTheRayAndTheMatrices) {
  Camera& camera = MakeCamera("Eye");
  camera.transform().localPosition = {1, 2, 3};
  camera.transform().SetEulerAngles({10, 30, 0});
  camera.fieldOfView = 50;
  const glm::vec2 screen(800, 600);
  const glm::vec3 forward = camera.transform().forward();

  // A point straight ahead lands in the middle of the 800 by 600 screen, and z is its distance
  // ahead, 7.
  ExpectNear(camera.WorldToScreenPoint(glm::vec3(1, 2, 3) + forward * 7.0f, screen), {400, 300, 7}, 1e-3f);
  // On the top edge of the view, tan(fov/2) up for each metre ahead.
  glm::vec3 top = glm::vec3(1, 2, 3) + (forward + camera.transform().up() * std::tan(glm::radians(25.0f))) * 4.0f;
  ExpectNear(camera.WorldToScreenPoint(top, screen), {400, 600, 4}, 1e-2f);

  const glm::vec3 points[] = {{0, 0, 10}, {5, -1, 8}, {-3, 4, 20}, {1.5f, 2.5f, 3.5f}};
  for (glm::vec3 world : points) {
    SCOPED_TRACE(world.x);
    glm::vec3 s = camera.WorldToScreenPoint(world, screen);
    ASSERT_GT(s.z, 0);
    ExpectNear(camera.ScreenToWorldPoint(s, screen), world, 1e-3f);

    engine::render::Ray ray = camera.ScreenPointToRay(glm::vec2(s), screen);
    // Projects the point onto the ray. GetPoint gives the point back only if the ray passes
    // through it and its direction has length 1.
    float along = glm::dot(world - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), world, 1e-3f);
    EXPECT_NEAR(glm::length(ray.origin - glm::vec3(1, 2, 3)), camera.nearClip, 0.3f) << "starts near the eye";

    // Dividing by w gives coordinates from -1 to 1, which are then scaled to pixels: 0 becomes (0
    // + 1) * 0.5 * 800 = 400.
    glm::vec4 clip = camera.ProjectionMatrix(screen.x / screen.y) * camera.ViewMatrix() * glm::vec4(world, 1);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    EXPECT_NEAR((ndc.x + 1) * 0.5f * screen.x, s.x, 1e-2f) << "the backend's matrices show it at the same place";
    EXPECT_NEAR((ndc.y + 1) * 0.5f * screen.y, s.y, 1e-2f);
  }
}

TEST_F(RenderCameraTest, MainIsTheEnabledCameraOnAnActiveObjectTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(engine), nullptr);
  // Each of these three cameras misses one condition: the tag, being enabled, or an active object.
  MakeCamera("Untagged");
  Camera& off = MakeCamera("Off", "MainCamera");
  off.SetEnabled(false);
  Camera& hidden = MakeCamera("Hidden", "MainCamera");
  hidden.sceneObject().SetActive(false);
  EXPECT_EQ(Camera::Main(engine), nullptr);
  Camera& main = MakeCamera("Main", "MainCamera");
  EXPECT_EQ(Camera::Main(engine), &main);
  EXPECT_EQ(Camera::Main(), &main) << "of the current engine";
}

TEST_F(RenderCameraTest, LayerCullDistancesReadPerLayerWithZeroMeaningFarClip) {
  Camera& camera = MakeCamera("Eye");
  const engine::FieldInfo* field = registry.Find("Camera")->FindField("layerCullDistances");
  // Gives an empty string on success, otherwise the place and the message. The field adds the
  // index of a bad entry to the pointer set here, as in "/layerCullDistances/1".
  auto read = [&](const json& value) {
    engine::FieldContext ctx;
    ctx.pointer = "/layerCullDistances";
    return field->read(camera, value, ctx) ? std::string() : ctx.errorPointer + ": " + ctx.error;
  };
  ASSERT_EQ(read(json::array({0, 40, 2000})), "");
  EXPECT_EQ(camera.CullDistance(0), 1000) << "0 is farClip";
  EXPECT_EQ(camera.CullDistance(1), 40);
  EXPECT_EQ(camera.CullDistance(2), 1000) << "never beyond farClip";
  EXPECT_EQ(camera.CullDistance(31), 1000) << "left out reads 0";
  EXPECT_EQ(field->write(camera).size(), 32u);

  EXPECT_EQ(read(json::array({1, -2})), "/layerCullDistances/1: a cull distance is 0 or more");
  EXPECT_EQ(read(json(std::vector<float>(33, 1.0f))),
            "/layerCullDistances: expected a list of at most 32 distances (metres per layer, 0 for farClip)");
  EXPECT_EQ(read(json::array({1, "far"})), "/layerCullDistances/1: expected a number");
  // Had the list of 33 ones been applied, layer 1 would now read 1.
  EXPECT_EQ(camera.CullDistance(1), 40) << "a failed read changes nothing";
}

}  // namespace
}  // namespace enginetest
