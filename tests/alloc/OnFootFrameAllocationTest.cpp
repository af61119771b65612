// Counts heap allocations while the player runs in circles under the on-screen stick, seen through
// the orbit camera: stick, locomotion (ground rays, probe, blend tree, root motion), camera manager,
// brain and camera collision together.
#include <cmath>

#include <gtest/gtest.h>

#include "support/CountingAllocator.h"

#include "app/runner/EngineSystems.h"
#include "game/GameClasses.h"
#include "game/actors/CameraManager.h"
#include "game/actors/ControllerInputManager.h"
#include "game/actors/GroundMechanics.h"
#include "game/core/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraCollider.h"
#include "platform/camera/FreeLookCamera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/input/Input.h"
#include "platform/input/TouchJoystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"

using counting_allocator::allocations;
using counting_allocator::counting;

namespace {

// Builds a small scene by hand, runs 240 frames uncounted, then counts 600 more, ten seconds at 60
// per second. The checks on grounding and distance are there so that zero allocations cannot come
// from a player who is falling or standing still.
TEST(SteadyFrameAllocation, RunningPlayerUnderTheStickAndTheOrbitCameraAllocatesNothing) {
  engine::ComponentRegistry registry;
  engine::RegisterEngineClasses(registry);
  game::RegisterGameClasses(registry);
  engine::MemoryPreferenceStore prefs;
  // The engine is given pointers to the registry and the preferences, so they are declared first
  // and destroyed after it.
  engine::Engine engine(&registry, &prefs);
  engine.application().isMobilePlatform = true;  // the camera manager's touch rules run too
  runner::EngineSystems systems(engine, CHECKPOINT_SOURCE_DIR "/content");
  engine::input::Input input(engine);

  // Owns the root objects until ReplaceActiveScene takes them. The references and pointers kept
  // below stay good, because moving a unique_ptr does not move its object.
  std::vector<std::unique_ptr<engine::SceneObject>> roots;
  auto make = [&](const char* name) -> engine::SceneObject& {
    roots.push_back(std::make_unique<engine::SceneObject>(engine, name));
    return *roots.back();
  };
  make("GameManager").AddComponent<game::GameManager>();
  engine::SceneObject& ground = make("Ground");
  // The box is 1 m thick, so its top lies at y = 0.
  ground.transform().localPosition = {0, -0.5f, 0};
  ground.AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
  engine::SceneObject& wall = make("Wall");  // the camera keeps bumping into it
  // Four metres high and centred at y = 2, the wall stands on the ground.
  wall.transform().localPosition = {0, 2, -6};
  wall.AddComponent<engine::BoxCollider>()->size = {30, 4, 0.5f};
  engine::SceneObject& player = make("Player");
  // The ground mask and the camera collider both name layer 0 only, so neither takes the player's
  // own capsule on layer 8 for ground or wall.
  player.SetLayer(8);
  player.AddComponent<engine::Rigidbody>()->mass = 70;
  auto* capsule = player.AddComponent<engine::CapsuleCollider>();
  capsule->height = 1.6f;
  capsule->center = {0, 1, 0};
  player.AddComponent<engine::Animator>()->controller = "animators/Player.json";
  auto* legs = player.AddComponent<game::GroundMechanics>();
  legs->GroundMask = engine::LayerMask::Of(0);
  legs->ForwarCastDistance = 0.6f;
  legs->ForwarCastHeight = 0.5f;
  player.AddComponent<game::ControllerInputManager>();
  engine::SceneObject& eye = make("Main Camera");
  eye.AddComponent<engine::render::Camera>();
  auto* brain = eye.AddComponent<engine::camera::CameraBrain>();
  engine::SceneObject& rig = make("PlayerCamera");
  auto* orbit = rig.AddComponent<engine::camera::FreeLookCamera>();
  orbit->follow = &player;
  rig.AddComponent<engine::camera::CameraCollider>()->collideAgainst = engine::LayerMask::Of(0);
  rig.AddComponent<engine::Animator>()->controller = "animators/CameraShake.json";
  auto* cameras = make("CameraManager").AddComponent<game::CameraManager>();
  cameras->CameraBrain = brain;
  cameras->MainCamera = orbit;
  engine::SceneObject& hud = make("HUD");
  hud.AddComponent<engine::ui::Canvas>();
  // Made outside `make`, since it goes below the HUD through Adopt and must not end up among the
  // roots.
  auto stick = std::make_unique<engine::SceneObject>(engine, "Stick");
  auto* rt = stick->AddComponent<engine::ui::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->anchoredPosition = {280, 280};
  rt->sizeDelta = {340, 340};
  stick->AddComponent<engine::ui::Image>();
  // The finger below circles 100 from (280, 280), inside this range of 120.
  stick->AddComponent<engine::input::TouchJoystick>()->movementRange = 120;
  engine.Adopt(std::move(stick), &hud);
  engine.ReplaceActiveScene("OnFoot", 0, std::move(roots));

  input.BeginTouch(0, {280, 400});
  // The same finger, id 0, is given to the input and to the UI; MoveTouch then moves it by that
  // id.
  engine::ui::UiEvents::PointerDownAtScreen(engine, {280, 400}, input.screenSize(), 0);
  input.axes().SetButton("Run", 1, true);
  auto frame = [&](int i) {
    // A full circle takes 2 pi / 0.02, about 314 frames, so the 600 counted ones go round nearly
    // twice and the direction keeps changing.
    float a = 0.02f * static_cast<float>(i);
    input.MoveTouch(0, {280 + 100 * std::sin(a), 280 + 100 * std::cos(a)});
    input.axes().SetAxis("Mouse X", 1, std::sin(a * 3));
    // Touch and axes are set before the step that reads them, and EndFrame closes the input's
    // frame after it.
    engine.Step(1.0f / 60.0f);
    input.EndFrame();
  };
  for (int i = 0; i < 240; ++i) frame(i);  // start-up, up to speed, every buffer at its size
  // Fatal on purpose: off the ground the count would say nothing about running.
  ASSERT_TRUE(legs->m_IsGrounded);
  float path = 0;  // metres run while counting
  allocations = 0;
  counting = true;
  // The index goes on from the warm-up, so the stick does not jump as counting starts.
  for (int i = 240; i < 840; ++i) {
    glm::vec3 before = player.transform().position();
    frame(i);
    // Added up frame by frame, because a player running in circles may end close to where the run
    // began.
    path += glm::distance(player.transform().position(), before);
  }
  // Switched off before the checks, so that allocations made by the test framework are not
  // counted.
  counting = false;
  EXPECT_EQ(allocations, 0);
  // 20 m in ten seconds asks for an average above 2 m/s.
  EXPECT_GT(path, 20.0f) << "the player really ran";
}

}  // namespace
