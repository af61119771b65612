/*
 * Checks how a camera brain picks among virtual cameras, blends between them and moves the one
 * real camera, and how follow, orbit and wall-collision cameras work out their pose. The fixture
 * puts a Camera and a CameraBrain on one object; tests add virtual cameras, run frames or steps,
 * then read the result from that object's position, direction and field of view. A frame must run
 * between a change and its check, because the brain acts on changes during a frame. Blend weights
 * and the reading of settings from JSON are tested without a scene.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "PhysicsFixture.h"
#include "platform/camera/CameraBlend.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraClasses.h"
#include "platform/camera/CameraCollider.h"
#include "platform/camera/FreeLookCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderClasses.h"

namespace enginetest {
namespace {

using engine::SceneObject;
using engine::camera::CameraBlendDefinition;
using engine::camera::CameraBlendStyle;
using engine::camera::CameraBrain;
using engine::camera::FreeLookCamera;
using engine::camera::VirtualCamera;
using nlohmann::json;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraRigTest : public PhysicsTest {
 protected:
  CameraRigTest() {
    engine::render::RegisterRenderClasses(registry);
    engine::camera::RegisterCameraClasses(registry);
    SceneObject& eye = Make("Main Camera");
    camera = eye.AddComponent<engine::render::Camera>();
    brain = eye.AddComponent<CameraBrain>();
  }
  // A fixed shot at `position` looking along +z.
  VirtualCamera& Shot(const std::string& name, glm::vec3 position, int priority, float fov = 60.0f) {
    // Priority and field of view are written after the component is added but before a frame runs,
    // so the brain's first look at the shot already finds them.
    SceneObject& o = Make(name, position);
    auto* vcam = o.AddComponent<VirtualCamera>();
    vcam->priority = priority;
    vcam->fieldOfView = fov;
    return *vcam;
  }
  glm::vec3 Eye() const { return brain->transform().position(); }

  engine::render::Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, TheBrainTakesTheLiveCameraOfHighestPriorityAndTheLatestOnATie) {
  // With a cut the switch is finished within one frame, so the pose can be compared straight after
  // Frames(1).
  brain->defaultBlend.style = CameraBlendStyle::Cut;
  VirtualCamera& low = Shot("Low", {0, 1, 0}, 5, 40);
  VirtualCamera& high = Shot("High", {0, 2, 0}, 20, 50);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &high);
  ExpectNear(Eye(), {0, 2, 0});
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50);

  high.SetPriority(1);  // priority is read every frame
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &low);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);

  VirtualCamera& tie = Shot("Tie", {0, 3, 0}, 5);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &tie) << "equal priority: the one that went live last";
  // No frame runs between the two calls, so the brain cannot learn of the gap by looking once a
  // frame; enabling itself has to renew the camera's place in the order.
  low.SetEnabled(false);
  low.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &low) << "re-enabling makes it the latest";

  // Deactivating the object and disabling the component both take a camera out of the running.
  // High, lowered to priority 1 above, wins here as the last one live.
  low.sceneObject().SetActive(false);
  tie.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &high);
  high.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  ExpectNear(Eye(), {0, 2, 0});  // no live camera: the real camera stays
}

struct StyleCase {
  CameraBlendStyle style;
  float quarter, half;  // weights at t = 0.25 and 0.5
};

TEST(CameraBlendWeights, EachStyleRunsFromZeroToOneWithItsShape) {
  // The quarter point separates styles that agree at the half: EaseInOut gives 3t^2 - 2t^3 =
  // 0.1875 - 0.03125 = 0.15625, Linear gives 0.25, and both reach 0.5 at t = 0.5. HardOut is 1 -
  // 0.75^3 = 0.578125.
  const StyleCase cases[] = {
      {CameraBlendStyle::EaseInOut, 0.15625f, 0.5f},  {CameraBlendStyle::EaseIn, 0.0625f, 0.25f},
      {CameraBlendStyle::EaseOut, 0.4375f, 0.75f},    {CameraBlendStyle::HardIn, 0.015625f, 0.125f},
      {CameraBlendStyle::HardOut, 0.578125f, 0.875f}, {CameraBlendStyle::Linear, 0.25f, 0.5f},
  };
  for (const StyleCase& c : cases) {
    CameraBlendDefinition blend{c.style, 1.0f, {}};
    SCOPED_TRACE(static_cast<int>(c.style));
    EXPECT_FLOAT_EQ(blend.Weight(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(blend.Weight(0.25f), c.quarter);
    EXPECT_FLOAT_EQ(blend.Weight(0.5f), c.half);
    EXPECT_FLOAT_EQ(blend.Weight(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(blend.Weight(7.0f), 1.0f);
  }
  // The middle key lies exactly on the sampled 0.5, so 0.9 is expected however the curve runs
  // between its keys.
  CameraBlendDefinition custom{CameraBlendStyle::Custom, 1.0f,
                               engine::camera::BlendCurve({{0, 0}, {0.5f, 0.9f}, {1, 1}})};
  EXPECT_FLOAT_EQ(custom.Weight(0.5f), 0.9f);
  EXPECT_FLOAT_EQ(custom.Weight(1.0f), 1.0f);
  CameraBlendDefinition overshoot{CameraBlendStyle::Custom, 1.0f,
                                  engine::camera::BlendCurve({{0, 0}, {0.5f, 1.6f}, {1, 1}})};
  EXPECT_FLOAT_EQ(overshoot.Weight(0.5f), 1.0f) << "kept within 0..1";
  EXPECT_FLOAT_EQ(CameraBlendDefinition({CameraBlendStyle::Custom, 1.0f, {}}).Weight(0.3f), 0.3f) << "no keys: linear";
  EXPECT_TRUE(CameraBlendDefinition({CameraBlendStyle::Linear, 0.0f, {}}).IsCut());
}

TEST_F(CameraRigTest, ABlendTakesItsDurationAtEveryFrameRate) {
  for (float fps : {30.0f, 60.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    // The fixture lives through all passes and the one before left a linear blend; A must be in
    // place at once, or B's blend would not start from x = 0.
    brain->defaultBlend.style = CameraBlendStyle::Cut;
    VirtualCamera& a = Shot("A", {0, 0, 0}, 10, 40);
    Frames(1, 1.0f / fps);
    brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f, {}};
    VirtualCamera& b = Shot("B", {10, 0, 0}, 20, 80);
    // Half a second is 15, 30 or 72 frames. Halfway from 0 to 10 is 5, and from 40 to 80 degrees
    // is 60. At 144 fps one frame moves 10/144 = 0.07, so the 0.05 tolerance catches a blend that
    // is a single frame off.
    Frames(static_cast<int>(std::lround(fps / 2)), 1.0f / fps);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(Eye().x, 5.0f, 0.05f);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 0.5f);
    // The extra frame absorbs rounding: many small time steps may add up to slightly less than one
    // second.
    Frames(static_cast<int>(std::lround(fps / 2)) + 1, 1.0f / fps);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(Eye(), {10, 0, 0});
    // Both shots go and a frame runs, so the next pass starts with neither of them live.
    engine.Destroy(&a.sceneObject());
    engine.Destroy(&b.sceneObject());
    Frames(1, 1.0f / fps);
  }
}

TEST_F(CameraRigTest, ASwitchDuringABlendStartsFromThePoseReachedWithoutAJump) {
  brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f, {}};
  Shot("A", {0, 0, 0}, 10);
  Frames(1);
  VirtualCamera& b = Shot("B", {10, 0, 0}, 20);
  Frames(30);
  float reached = Eye().x;
  ASSERT_NEAR(reached, 5.0f, 0.2f);
  b.SetEnabled(false);  // back to A, from halfway
  Frames(1);
  // One frame of the way back covers about 5/60 = 0.08. Starting again from B's own pose would
  // show about 10, and a cut to A would show 0.
  EXPECT_NEAR(Eye().x, reached, 0.2f);
  EXPECT_TRUE(brain->IsBlending());
  Frames(61);
  ExpectNear(Eye(), {0, 0, 0});

  brain->defaultBlend.style = CameraBlendStyle::Cut;
  b.SetEnabled(true);
  Frames(1);
  ExpectNear(Eye(), {10, 0, 0});
  EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraRigTest, AFollowCameraKeepsItsOffsetInTheTargetsHeadingAndAims) {
  brain->defaultBlend.style = CameraBlendStyle::Cut;
  SceneObject& target = Make("Target", {3, 0, 0});
  target.transform().SetEulerAngles({0, 90, 0});  // facing +x
  VirtualCamera& vcam = Shot("Follow", {0, 0, 0}, 10);
  vcam.follow = &target;
  vcam.lookAt = &target;
  vcam.followOffset = {0, 2, -4};
  Frames(1);
  // Turning the offset (0, 2, -4) by 90 degrees about y makes it (-4, 2, 0); added to the target
  // at (3, 0, 0) that is (-1, 2, 0). From there the target lies along (4, -2, 0).
  ExpectNear(Eye(), {-1, 2, 0});
  ExpectNear(brain->transform().forward(), glm::normalize(glm::vec3(4, -2, 0)));
}

TEST_F(CameraRigTest, TheOrbitCameraReadsItsNamedAxesAndAnEmptyNameReadsNothing) {
  brain->defaultBlend.style = CameraBlendStyle::Cut;
  engine::input::Input input(engine);
  SceneObject& target = Make("Player", {0, 0, 0});
  SceneObject& rig = Make("FreeLook");
  auto& orbit = *rig.AddComponent<FreeLookCamera>();
  orbit.follow = &target;
  orbit.lookAtOffset = {0, 0, 0};
  orbit.middleRig = {0, 5};
  orbit.xAxis.speed = 10;
  Frames(1);
  ExpectNear(Eye(), {0, 0, -5});  // angle 0: behind, looking along +z

  input.axes().SetAxis("Mouse X", 1, 9.0f);  // one frame's drag of 9 units: 90 degrees
  Frames(1);
  // The axis returns to 0 for another frame and the angle must stay at 10 * 9 = 90, so the drag
  // counts once.
  input.axes().SetAxis("Mouse X", 1, 0.0f);
  Frames(1);
  EXPECT_NEAR(orbit.xAxis.value, 90.0f, 1e-3f);
  ExpectNear(Eye(), {-5, 0, 0});
  ExpectNear(brain->transform().forward(), {1, 0, 0});

  orbit.xAxis.inputAxisName.clear();
  orbit.xAxis.inputAxisValue = -4.5f;  // its owner feeds it
  // With the name empty this value must be ignored; the fed one turns the angle by 10 * -4.5 =
  // -45, from 90 to 45.
  input.axes().SetAxis("Mouse X", 1, 100.0f);
  Frames(1);
  EXPECT_NEAR(orbit.xAxis.value, 45.0f, 1e-3f);
  orbit.SetHorizontalValue(190);
  EXPECT_NEAR(orbit.xAxis.value, -170.0f, 1e-3f) << "the angle wraps";
}

TEST_F(CameraRigTest, BadCameraContentWarnsOnceNamingTheObjectAndNothingBreaks) {
  SceneObject& rig = Make("Lost");
  auto& orbit = *rig.AddComponent<FreeLookCamera>();
  orbit.xAxis.inputAxisName = "Wheel";
  SceneObject& eyeless = Make("Eyeless");
  eyeless.AddComponent<CameraBrain>();
  // Five frames with the faults still present: a warning raised on each of them would be counted 5
  // times instead of once.
  Frames(5);
  EXPECT_EQ(log.Count("FreeLookCamera on 'Lost': no follow target"), 1);
  EXPECT_EQ(log.Count("FreeLookCamera on 'Lost': no input axis is named 'Wheel'"), 1);
  EXPECT_EQ(log.Count("CameraBrain on 'Eyeless': no Camera"), 1);
}

TEST_F(CameraRigTest, TheCameraComesInFrontOfAWallAndEasesBackOutWhenItGoes) {
  brain->defaultBlend.style = CameraBlendStyle::Cut;
  SceneObject& target = Make("Player", {0, 1, 0});
  VirtualCamera& vcam = Shot("Follow", {0, 0, 0}, 10);
  vcam.follow = &target;
  vcam.lookAt = &target;
  vcam.followOffset = {0, 0, -6};
  auto* collider = vcam.sceneObject().AddComponent<engine::camera::CameraCollider>();
  collider->radius = 0.25f;
  collider->damping = 0.5f;
  SceneObject& wall = Make("Wall", {0, 1, -3});
  Box(wall, {4, 4, 0.2f});
  Steps(2);
  EXPECT_TRUE(collider->obstructed());
  // The wall is centred at z = -3 and 0.2 thick, so its face towards the player is at -2.9, and
  // the radius keeps the eye 0.25 in front of it, at -2.65. Two steps suffice despite the damping,
  // which slows the way back out.
  EXPECT_NEAR(Eye().z, -2.9f + 0.25f, 1e-2f);

  wall.SetActive(false);
  Steps(2);
  EXPECT_FALSE(collider->obstructed());
  EXPECT_GT(Eye().z, -5.9f) << "eases out, no jump";
  Steps(100);
  ExpectNear(Eye(), {0, 1, -6}, 1e-2f);
}

TEST(CameraContent, BlendsAndAxesReadFromContentAndBadValuesNameTheirPlace) {
  engine::FieldContext ctx;
  CameraBlendDefinition blend;
  ASSERT_TRUE(engine::FieldTraits<CameraBlendDefinition>::Read(
      json::parse(R"({"style": "Custom", "duration": 0.5, "curve": [[0, 0], [1, 1]]})"), blend, ctx));
  EXPECT_EQ(blend.style, CameraBlendStyle::Custom);
  EXPECT_FLOAT_EQ(blend.duration, 0.5f);
  EXPECT_EQ(engine::FieldTraits<CameraBlendDefinition>::Write(blend)["style"], "Custom");

  struct Bad {
    const char* text;
    const char* pointer;
  };
  // The third curve repeats time 0, so its second key is blamed. The last row shows that a
  // misspelled key is an error and is not skipped.
  for (const Bad& bad : {Bad{R"({"style": "Wobble"})", "/style"}, Bad{R"({"duration": -1})", "/duration"},
                         Bad{R"({"curve": [[0, 0], [0, 1]]})", "/curve/1"}, Bad{R"({"stlye": 1})", "/stlye"}}) {
    engine::FieldContext bctx;
    CameraBlendDefinition b;
    EXPECT_FALSE(engine::FieldTraits<CameraBlendDefinition>::Read(json::parse(bad.text), b, bctx)) << bad.text;
    EXPECT_EQ(bctx.errorPointer, bad.pointer) << bad.text;
  }
  engine::camera::CameraAxis axis;
  engine::FieldContext actx;
  EXPECT_FALSE(engine::FieldTraits<engine::camera::CameraAxis>::Read(json::parse(R"({"minValue": 2, "maxValue": 1})"),
                                                                     axis, actx));
  EXPECT_EQ(actx.errorPointer, "/maxValue");
}

}  // namespace
}  // namespace enginetest
