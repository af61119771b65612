/*
 * Runs the on-foot player and its cameras with real physics and animation in steps of 1/60 s and
 * checks how input becomes movement. The constructor stages the objects, a test may add or alter
 * some, and Start then brings them to life. Axis and button values become a move relative to the
 * camera, then turn and forward amounts and animator parameters, and root motion carries the body.
 * The camera tests follow the look input into the orbit camera, from mouse axes or from fingers.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/actors/AnimationHooks.h"
#include "game/actors/CameraManager.h"
#include "game/actors/ControllerInputManager.h"
#include "game/actors/GroundMechanics.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/animation/HookRegistry.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/FreeLookCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace gametest {
namespace {

using engine::SceneObject;
using game::CameraManager;
using game::ControllerInputManager;
using game::GroundMechanics;

constexpr float kPi = 3.14159265f;
// Every axis and button of these tests is set under this one id, so a later value replaces the
// earlier one: Push(0, 0) stops what Push(0, 1) began.
constexpr engine::input::VirtualAxes::SourceId kTest = 7;

// A player on flat ground with the game's locomotion controller, the camera rig looking along +z
// from behind it, the camera manager, and an input the test feeds.
class OnFootTest : public GameTest {
 protected:
  OnFootTest() {
    game::RegisterAnimationHooks(hooks);
    Make("GameManager").AddComponent<game::GameManager>();
    SceneObject& eye = Make("Main Camera");
    eye.AddComponent<engine::render::Camera>();
    brain = eye.AddComponent<engine::camera::CameraBrain>();
    brain->defaultBlend.style = engine::camera::CameraBlendStyle::Cut;
    SceneObject& ground = Make("Ground");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height the tests
    // expect of a standing player.
    ground.transform().localPosition = {0, -0.5f, 0};
    ground.AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
    player = &Make("Player");
    // Layer 8 lies outside GroundMask, which holds layer 0 alone, so the player's own capsule does
    // not count as ground.
    player->SetLayer(8);
    player->AddComponent<engine::Rigidbody>()->mass = 70;
    auto* capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
    animator = player->AddComponent<engine::Animator>();
    animator->controller = "animators/Player.json";
    legs = player->AddComponent<GroundMechanics>();
    legs->GroundMask = engine::LayerMask::Of(0);
    controls = player->AddComponent<ControllerInputManager>();
    SceneObject& rig = Make("PlayerCamera");
    orbit = rig.AddComponent<engine::camera::FreeLookCamera>();
    orbit->follow = player;
    SceneObject& shakerObject = Make("Shaker");
    shaker = shakerObject.AddComponent<engine::Animator>();
    shaker->controller = "animators/CameraShake.json";
    // This animator sits on the orbit camera's own object and is the one the manager lists by
    // itself; the shaker above is listed when a test adds it.
    rig.AddComponent<engine::Animator>()->controller = "animators/CameraShake.json";
    SceneObject& carRig = Make("CarCamera");
    car = carRig.AddComponent<engine::camera::VirtualCamera>();
    car->SetEnabled(false);
    auto* cm = Make("CameraManager").AddComponent<CameraManager>();
    cm->CameraBrain = brain;
    cm->MainCamera = orbit;
    cm->CarCamera = engine::Handle<engine::camera::VirtualCameraBase>(car);
    cameras = cm;
  }
  void Start() {
    LoadStaged();
    Frames(1);
  }
  void Push(float h, float v) {
    input.axes().SetAxis("Horizontal", kTest, h);
    input.axes().SetAxis("Vertical", kTest, v);
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      engine.Step(1.0f / 60.0f);
      input.EndFrame();
    }
  }
  // In degrees, and it wraps, so differences go through std::remainder: from 359 to 2 is -357,
  // which becomes 3.
  float Heading() const { return player->transform().eulerAngles().y; }

  // Order matters: assets refers to hooks and animation points to assets, so each is built after
  // the one it uses and destroyed before it. All of them exist before the constructor body adds
  // components.
  engine::HookRegistry hooks;
  engine::AnimatorAssets assets{CHECKPOINT_SOURCE_DIR "/content", hooks};
  engine::AnimationSystem animation{engine, &assets};
  engine::PhysicsWorld physics{engine};
  engine::input::Input input{engine};
  engine::LogCapture log;
  SceneObject* player = nullptr;
  engine::Animator* animator = nullptr;
  engine::Animator* shaker = nullptr;
  GroundMechanics* legs = nullptr;
  ControllerInputManager* controls = nullptr;
  engine::camera::CameraBrain* brain = nullptr;
  engine::camera::FreeLookCamera* orbit = nullptr;
  engine::camera::VirtualCamera* car = nullptr;
  CameraManager* cameras = nullptr;
};

TEST_F(OnFootTest, WalkingIsHalfInputAndRunningFullAndTheRootMotionCarriesThePlayer) {
  Start();
  EXPECT_EQ(controls->m_Cam.Get(), &brain->sceneObject());
  Push(0, 1);
  Step(60);
  EXPECT_LE(animator->GetFloat("Forward"), 0.5f + 1e-4f);
  EXPECT_NEAR(animator->GetFloat("Forward"), 0.5f, 0.01f);
  EXPECT_TRUE(legs->m_IsGrounded);
  float walked = player->transform().position().z;
  EXPECT_GT(walked, 0.8f) << "root motion of the walk moves the body";
  EXPECT_NEAR(player->transform().position().y, 0.0f, 0.02f);

  input.axes().SetButton("Run", kTest, true);
  Step(60);
  EXPECT_NEAR(animator->GetFloat("Forward"), 1.0f, 0.01f);
  EXPECT_GT(player->transform().position().z - walked, 3.0f);

  Push(1, 1);  // a diagonal push is normalised before use
  Step(1);
  // m_Move keeps the raw length of (1, 1), about 1.414. The cut to length 1 comes later, in the
  // ground script, which the bound on m_ForwardAmount shows.
  EXPECT_NEAR(glm::length(controls->m_Move), std::sqrt(2.0f), 1e-4f);
  EXPECT_LE(legs->m_ForwardAmount, 1.0f);
}

// The officer's body layer follows the locomotion: standing, walking, running, in the air and
// landing, back to standing (the first layer's root motion is the same as without it).
TEST_F(OnFootTest, TheBodyLayerPosesTheOfficerByHowThePlayerMoves) {
  Start();
  const int body = animator->GetLayerIndex("Body");
  ASSERT_EQ(body, 1);
  auto state = [&] { return animator->GetCurrentStateName(body); };
  Step(5);
  EXPECT_EQ(state(), "Idle");
  Push(0, 1);
  Step(60);
  EXPECT_EQ(state(), "Walk");
  input.axes().SetButton("Run", kTest, true);
  Step(60);
  EXPECT_EQ(state(), "Run");
  input.axes().SetButton("Run", kTest, false);
  Push(0, 0);
  Step(90);
  EXPECT_EQ(state(), "Idle") << "stopped";

  input.axes().SetButton("Jump", kTest, true);
  Step(1);
  input.axes().SetButton("Jump", kTest, false);
  Step(15);
  EXPECT_EQ(state(), "Fall");
  bool landed = false;
  // Land is a passing state, so the layer is sampled after every step. The loop starts in Fall,
  // ends at Idle and gives up after 180 steps, which is 3 s.
  for (int i = 0; i < 180 && state() != "Idle"; ++i) {
    Step(1);
    landed = landed || state() == "Land";
  }
  EXPECT_TRUE(landed);
  EXPECT_EQ(state(), "Idle");
}

TEST_F(OnFootTest, StraightBackTurnsByPiWithTheStandingTurnSpeed) {
  Start();
  float before = Heading();
  Push(0, -1);
  Step(1);
  EXPECT_NEAR(std::abs(legs->m_TurnAmount), kPi, 1e-4f);
  EXPECT_FLOAT_EQ(legs->m_ForwardAmount, -0.5f);
  // Turn factor: the standing 180, since the forward amount clamps to 0 in the blend.
  float turned = std::abs(std::remainder(Heading() - before, 360.0f));
  // The turn amount, in radians, is multiplied by the factor 180 and the step time: 3.14 * 180 /
  // 60 is about 9.42 degrees in one step.
  EXPECT_NEAR(turned, kPi * 180.0f / 60.0f, 0.05f);
}

TEST_F(OnFootTest, TheObstacleProbeBlocksOnlyWithALengthAndTheCharacterStillTurns) {
  SceneObject& wall = Make("Wall");
  // The wall is 0.2 thick, so its near face is at z = 0.6; the capsule of radius 0.3 starts with a
  // gap of 0.3.
  wall.transform().localPosition = {0, 1, 0.7f};
  wall.AddComponent<engine::BoxCollider>()->size = {4, 2, 0.2f};
  Start();
  Push(0, 1);
  Step(10);
  EXPECT_TRUE(legs->CanMoveForward) << "a probe of length 0 never blocks";

  legs->ForwarCastHeight = 0.5f;
  legs->ForwarCastDistance = 0.6f;
  // The sideways part gives a heading to turn to, about 17 degrees, so a turn of more than 5 can
  // be told from standing still.
  Push(0.3f, 1);
  Step(30);
  EXPECT_FALSE(legs->CanMoveForward);
  EXPECT_FALSE(animator->GetBool("CanMove"));
  EXPECT_FLOAT_EQ(legs->m_ForwardAmount, 0.0f);
  EXPECT_LT(animator->GetFloat("Forward"), 0.05f);
  EXPECT_GT(std::abs(std::remainder(Heading(), 360.0f)), 5.0f) << "blocked, it still turns";
}

TEST_F(OnFootTest, AJumpIsTakenOnlyInTheGroundedStateAndADroppedOneIsNotKept) {
  Start();
  Step(5);
  // Puts the locomotion layer in Land while the body stands on the ground, so the state alone can
  // refuse the jump.
  animator->Play("Land");
  Step(1);
  ASSERT_EQ(animator->GetCurrentStateName(0), "Land");
  input.axes().SetButton("Jump", kTest, true);
  Step(1);
  input.axes().SetButton("Jump", kTest, false);
  EXPECT_TRUE(legs->m_IsGrounded) << "no jump while landing";
  Step(40);
  ASSERT_EQ(animator->GetCurrentStateName(0), "Grounded");
  EXPECT_NEAR(player->transform().position().y, 0.0f, 0.01f) << "the dropped jump did not come later";

  input.axes().SetButton("Jump", kTest, true);
  Step(1);
  input.axes().SetButton("Jump", kTest, false);
  EXPECT_FALSE(legs->m_IsGrounded);
  Step(10);
  EXPECT_GT(player->transform().position().y, 0.5f);
  EXPECT_EQ(animator->GetCurrentStateName(0), "Airborne");
  Step(120);
  EXPECT_TRUE(legs->m_IsGrounded) << "lands again";
  EXPECT_NEAR(player->transform().position().y, 0.0f, 0.02f);
}

TEST_F(OnFootTest, OneGroundRayIsEnoughAndTheHeightEasesTowardsTheMeanOfTheHits) {
  Start();
  Step(3);
  ASSERT_TRUE(legs->m_IsGrounded);
  const float rear = legs->BackwardPositon.y;
  const float before = player->transform().position().y;
  // The ground goes; a slab 0.1 high stays under the front ray only.
  engine.Find("Ground")->SetActive(false);
  SceneObject* slab = engine.CreateObject("Slab");
  // Centre 0.05 and height 0.1 put the slab's top at y = 0.1, and its near edge at z = 0.1 leaves
  // the rear ray nothing to hit.
  slab->transform().localPosition = {0, 0.05f, 2.6f};
  slab->AddComponent<engine::BoxCollider>()->size = {4, 0.1f, 5};  // z from 0.1 to 5.1
  Step(1);
  EXPECT_TRUE(legs->m_IsGrounded);
  EXPECT_NEAR(legs->ForwardPosition.y, 0.1f, 0.02f);
  EXPECT_FLOAT_EQ(legs->BackwardPositon.y, rear) << "the ray that missed keeps its last hit";
  float mean = (legs->ForwardPosition.y + rear) / 2;
  // The body moves by 15 / 60, a quarter, of the way to the mean: with the rear at 0 and the front
  // at 0.1 the mean is 0.05, so it rises about 0.0125 from 0.
  EXPECT_NEAR(player->transform().position().y, before + (mean - before) * (15.0f / 60.0f), 1e-3f);
}

TEST_F(OnFootTest, AStoppedPlayerNeitherMovesTurnsNorAnimatesAndNoControlSlowsToAStop) {
  Start();
  Push(1, 1);
  input.axes().SetButton("Run", kTest, true);
  Step(30);
  // The input stays pushed with Run held, so it is the stop that holds the body. Turn is frozen at
  // its value, not eased to 0.
  legs->StopPlayer(true);
  glm::vec3 at = player->transform().position();
  float heading = Heading();
  float turn = animator->GetFloat("Turn");
  Step(30);
  EXPECT_NEAR(glm::distance(player->transform().position(), at), 0.0f, 0.02f);
  EXPECT_FLOAT_EQ(Heading(), heading);
  EXPECT_FLOAT_EQ(animator->GetFloat("Turn"), turn);
  EXPECT_FALSE(animator->GetBool("CanMove"));
  legs->StopPlayer(false);

  // Unlike StopPlayer, this lets the movement run on as if nothing were pushed: Forward eases down
  // to 0.
  controls->CanControl = false;
  Step(60);
  EXPECT_TRUE(legs->m_IsGrounded);
  EXPECT_LT(animator->GetFloat("Forward"), 0.01f);
}

TEST_F(OnFootTest, ACameraLookingStraightDownLeavesOnlyTheSideways) {
  SceneObject& down = Make("Down");
  down.transform().SetEulerAngles({90, 0, 0});
  Start();
  controls->m_Cam = &down;
  Push(1, 1);
  Step(1);
  // Looking down, the camera's forward has no part along the ground, so it must come out as zero
  // and not as a failed division. The walk's half input leaves x at 0.5.
  EXPECT_EQ(controls->m_CamForward, glm::vec3(0.0f));
  EXPECT_NEAR(controls->m_Move.z, 0.0f, 1e-5f);
  EXPECT_NEAR(controls->m_Move.x, 0.5f, 1e-5f);
}

TEST_F(OnFootTest, TheManagerTakesTheOrbitCamerasInputAndCullsLayer11) {
  Start();
  // With the names empty the orbit camera does not read the axes itself; the manager writes the
  // scaled value into inputAxisValue.
  EXPECT_TRUE(orbit->xAxis.inputAxisName.empty());
  EXPECT_TRUE(orbit->yAxis.inputAxisName.empty());
  auto* real = brain->sceneObject().GetComponent<engine::render::Camera>();
  EXPECT_FLOAT_EQ(real->layerCullDistances[11], 35.0f);
  EXPECT_FLOAT_EQ(real->layerCullDistances[10], 0.0f);
  input.axes().SetAxis("Mouse X", kTest, 4);
  Step(1);
  EXPECT_FLOAT_EQ(orbit->xAxis.inputAxisValue, 2.0f);  // x Senstivity 0.5
  cameras->CameraRotateTo(120);
  EXPECT_FLOAT_EQ(orbit->xAxis.value, 120.0f);
}

TEST_F(OnFootTest, OnAPhoneOnlyFingersOffTheUiOnTheRight60PercentLookAround) {
  SceneObject& hud = Make("HUD");
  // The reference size equals the screen size below, so canvas units and pixels match: both (900,
  // 100) and (930, 130) lie on the widget.
  hud.AddComponent<engine::ui::Canvas>()->referenceResolution = {1000, 500};
  SceneObject& widget = *engine.Adopt(std::make_unique<SceneObject>(engine, "Widget"), &hud);
  auto* rt = widget.AddComponent<engine::ui::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->anchoredPosition = {900, 100};
  rt->sizeDelta = {100, 100};
  widget.AddComponent<engine::ui::Image>();
  engine.application().isMobilePlatform = true;
  input.SetScreenSize({1000, 500});
  Start();
  input.axes().SetAxis("Mouse X", kTest, 2);
  input.axes().SetAxis("Mouse Y", kTest, -2);

  input.BeginTouch(0, {300, 200});  // left 40 %
  input.BeginTouch(1, {900, 100});  // on the widget
  Step(1);
  input.MoveTouch(0, {350, 260});
  input.MoveTouch(1, {930, 130});
  Step(1);
  EXPECT_FLOAT_EQ(orbit->xAxis.inputAxisValue, 1.0f) << "from Mouse X, untouched by both fingers";
  EXPECT_FLOAT_EQ(orbit->yAxis.inputAxisValue, -1.0f);
  input.EndTouch(1, {930, 130});
  Step(1);
  EXPECT_FLOAT_EQ(orbit->xAxis.inputAxisValue, 1.0f) << "lifting over UI zeroes nothing";

  input.BeginTouch(2, {600, 200});
  Step(1);
  // The finger moves by (50, -20) and each pixel counts a tenth, giving 5 and -2 in place of the
  // mouse's 1 and -1.
  input.MoveTouch(2, {650, 180});
  Step(1);
  EXPECT_FLOAT_EQ(orbit->xAxis.inputAxisValue, 5.0f);
  EXPECT_FLOAT_EQ(orbit->yAxis.inputAxisValue, -2.0f);
  // Lifting a finger off the UI zeroes both axes, even one that never looked around, with finger 2
  // still down and Mouse X still at 2.
  input.EndTouch(0, {350, 260});  // lifted anywhere off the UI
  Step(1);
  EXPECT_FLOAT_EQ(orbit->xAxis.inputAxisValue, 0.0f);
  EXPECT_FLOAT_EQ(orbit->yAxis.inputAxisValue, 0.0f);
}

TEST_F(OnFootTest, AnAnimatorAddedTwiceShakesOnceAndDriveAlwaysUsesTheStoredBlend) {
  Start();
  ASSERT_EQ(cameras->CameraAnimators.size(), 1u);  // the orbit camera's own
  cameras->AddCameraAnimator(shaker);
  cameras->AddCameraAnimator(shaker);
  EXPECT_EQ(cameras->CameraAnimators.size(), 2u);
  cameras->Shake();
  Step(1);
  EXPECT_EQ(shaker->GetCurrentStateName(0), "HitCamera");

  cameras->RigBlendMode(true);
  EXPECT_EQ(brain->defaultBlend.style, engine::camera::CameraBlendStyle::EaseInOut);
  // Drive writes the manager's stored BlendMode, Cut here, over the EaseInOut just set before it
  // swaps the cameras, so one step later no blend is running.
  cameras->Drive(true);
  EXPECT_EQ(brain->defaultBlend.style, engine::camera::CameraBlendStyle::Cut) << "BlendMode goes in first";
  EXPECT_TRUE(car->enabled());
  EXPECT_FALSE(orbit->enabled());
  Step(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), car);
  EXPECT_FALSE(brain->IsBlending());
  cameras->Drive(false);
  Step(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), orbit);
}

TEST_F(OnFootTest, APlayerWithoutItsAnimatorParametersWarnsOnceAndNothingBreaks) {
  animator->controller = "animators/CameraShake.json";  // a controller with none of the four
  Start();
  Push(0, 1);
  Step(30);
  // More than 30 frames have run, so a count of 1 for each name shows that the warning is not
  // repeated every frame.
  for (const char* name : {"Forward", "Turn", "OnGround", "CanMove"})
    EXPECT_EQ(log.Count(std::string("GroundMechanics on 'Player': its Animator has no parameter '") + name), 1) << name;
}

}  // namespace
}  // namespace gametest
