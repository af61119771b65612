// On foot: the player's locomotion (input, two ground rays, the obstacle probe, the animator's
// blend tree and root motion) and 50 walking non-player capsules among city blocks. Reports time
// per frame and heap allocations per frame in the steady state.
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/EngineSystems.h"
#include "game/GameClasses.h"
#include "game/actors/ControllerInputManager.h"
#include "game/actors/GroundMechanics.h"
#include "game/core/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllerParser.h"
#include "platform/content/ContentError.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

using counting_allocator::allocations;
using counting_allocator::counting;

namespace {

// Sets up a small city scene in a headless engine and times three workloads on it. District builds
// the engine, the animator controller, the boxes and the characters, then holds the player's
// controls at fixed values. Measure warms a District up with whole frames and then times whatever
// body it is handed: the player's input handler alone, or a whole frame with or without walkers.
// The allocation counter is shared global state, switched on only around the measured loop.
constexpr int kWalkers = 50;

// The player's controller as content has it: the locomotion blend tree and the airborne states.
const char* kLocomotion = R"({
  "parameters": [{"name": "Forward", "type": "float"}, {"name": "Turn", "type": "float"},
                 {"name": "OnGround", "type": "bool", "default": true}, {"name": "CanMove", "type": "bool"}],
  "layers": [{"name": "Base Layer", "defaultState": "Grounded", "states": [
    {"name": "Grounded", "loop": true, "blendTree": {"parameters": ["Forward", "Turn"], "motions": [
      {"position": [0, 0], "length": 2}, {"position": [0, -3.14], "length": 0.8}, {"position": [0, 3.14], "length": 0.8},
      {"position": [0.5, 0], "rootVelocity": [0, 0, 1.6], "length": 1.1},
      {"position": [0.5, -1.57], "rootVelocity": [0, 0, 1.1], "length": 1.1},
      {"position": [0.5, 1.57], "rootVelocity": [0, 0, 1.1], "length": 1.1},
      {"position": [1, 0], "rootVelocity": [0, 0, 4.6], "length": 0.7},
      {"position": [1, -1.57], "rootVelocity": [0, 0, 3.4], "length": 0.7},
      {"position": [1, 1.57], "rootVelocity": [0, 0, 3.4], "length": 0.7},
      {"position": [-0.5, 0], "rootVelocity": [0, 0, -1.0], "length": 1.1}]}},
    {"name": "Airborne", "loop": true, "length": 0.8}, {"name": "Land", "length": 0.2}],
    "transitions": [
      {"from": "Grounded", "to": "Airborne", "duration": 0.1, "conditions": [{"parameter": "OnGround", "mode": "False"}]},
      {"from": "Airborne", "to": "Land", "duration": 0.1, "conditions": [{"parameter": "OnGround", "mode": "True"}]},
      {"from": "Land", "to": "Grounded", "hasExitTime": true, "exitTime": 1, "duration": 0.25}]}]})";

// A non-player walker: a slow circle of its own, through GroundMechanics like the player.
class Wanderer : public engine::Component {
 public:
  Wanderer() { ReceiveCallbacks(engine::kUpdate); }
  float phase = 0;
  void Update() override {
    // At 0.4 radians a second a full circle takes 2 pi / 0.4, about 15.7 s. Every walker starts at
    // phase 0, so they all head along +z first and turn in step.
    phase += engine().time().deltaTime * 0.4f;
    // Looked up anew on each update; an object without GroundMechanics just stays put. Character
    // adds the legs to every walker.
    if (auto* legs = sceneObject().GetComponent<game::GroundMechanics>())
      legs->Move(glm::vec3(std::sin(phase), 0, std::cos(phase)) * 0.5f, false);
  }
};

// Owns the engine and what is built on it. The systems and the input keep to one engine for their
// whole life, so the order of construction and teardown matters.
struct District {
  engine::ComponentRegistry registry;
  engine::MemoryPreferenceStore prefs;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<runner::EngineSystems> systems;
  std::unique_ptr<engine::input::Input> input;
  game::ControllerInputManager* player = nullptr;

  explicit District(int walkers) {
    engine::RegisterEngineClasses(registry);
    game::RegisterGameClasses(registry);
    engine = std::make_unique<engine::Engine>(&registry, &prefs);
    // Has to exist before the controller is parsed, since the parser takes its hooks and the
    // parsed asset is registered with it.
    systems = std::make_unique<runner::EngineSystems>(*engine, ".");
    input = std::make_unique<engine::input::Input>(*engine);
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::ContentError error;
    engine::AnimatorControllerParser parser(systems->hooks(), "animators/Player.json");
    // A controller that does not parse would leave nothing meaningful to measure, so the program
    // stops here.
    if (!parser.Parse(nlohmann::json::parse(kLocomotion), *controller, error)) std::abort();
    // The key must be the same string that Character assigns to Animator::controller.
    systems->animatorAssets().Add("animators/Player.json", controller);

    auto& e = *engine;
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    auto hub = std::make_unique<engine::SceneObject>(e, "GameManager");
    hub->AddComponent<game::GameManager>();
    roots.push_back(std::move(hub));
    // One metre thick and centred at y = -0.5, so its top lies at y = 0, where the characters
    // start.
    roots.push_back(Box("Ground", {0, -0.5f, 0}, {240, 1, 240}));
    // Five rows of eight, 14 apart, with x from -49 to 49 and z from 30 to 86. Block 11 has column
    // 3 and row 1, which gives x = 3 * 14 - 49 = -7 and z = 14 + 30 = 44. At 8 high and centred at
    // y = 4 it rests on the ground.
    for (int i = 0; i < 40; ++i)  // blocks and street furniture around the walkers
      roots.push_back(Box("Block" + std::to_string(i),
                          {static_cast<float>(i % 8) * 14 - 49, 4, static_cast<float>(i / 8) * 14 + 30}, {6, 8, 6}));
    roots.push_back(Character("Player", {0, 0, 0}, false));
    for (int i = 0; i < walkers; ++i)
      roots.push_back(Character("Walker" + std::to_string(i),
                                {static_cast<float>(i % 10) * 4 - 18, 0, static_cast<float>(i / 10) * 4 - 20}, true));
    e.ReplaceActiveScene("District", 0, std::move(roots));
    // Only valid after ReplaceActiveScene has taken the roots over, as Find searches the engine's
    // scene. The pointer is borrowed; the object belongs to the engine.
    player = e.Find("Player")->GetComponent<game::ControllerInputManager>();
    input->axes().SetAxis("Vertical", 1, 1.0f);
    input->axes().SetAxis("Horizontal", 1, 0.3f);  // a wide circle
    input->axes().SetButton("Run", 1, true);
  }

  std::unique_ptr<engine::SceneObject> Box(const std::string& name, glm::vec3 at, glm::vec3 size) {
    auto o = std::make_unique<engine::SceneObject>(*engine, name);
    o->transform().localPosition = at;
    o->AddComponent<engine::BoxCollider>()->size = size;
    return o;
  }

  // Builds the body that player and walkers have in common, so both cost the same apart from what
  // drives the legs: a Wanderer, or the ControllerInputManager that reads the controls.
  std::unique_ptr<engine::SceneObject> Character(const std::string& name, glm::vec3 at, bool wanders) {
    auto o = std::make_unique<engine::SceneObject>(*engine, name);
    o->SetLayer(8);
    o->transform().localPosition = at;
    o->AddComponent<engine::Rigidbody>()->mass = 70;
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    // Half the height, which puts the bottom of the capsule at the object's origin: 0.9 - 1.8 / 2
    // = 0.
    capsule->center = {0, 0.9f, 0};
    o->AddComponent<engine::Animator>()->controller = "animators/Player.json";
    auto* legs = o->AddComponent<game::GroundMechanics>();
    // Characters are on layer 8 and the mask holds layer 0 alone, so it leaves other characters
    // out.
    legs->GroundMask = engine::LayerMask::Of(0);
    legs->ForwarCastHeight = 0.5f;
    legs->ForwarCastDistance = 0.6f;
    if (wanders) o->AddComponent<Wanderer>();
    else
      o->AddComponent<game::ControllerInputManager>();
    return o;
  }

  // The input frame is closed after the step, so components see the current controls while they
  // update.
  void Frame() {
    engine->Step(1.0f / 60.0f);
    input->EndFrame();
  }

  // Input and systems were both built on *engine, so the engine goes last.
  ~District() {
    input.reset();
    systems.reset();
    engine.reset();
  }
};

template <class Body>
void Measure(benchmark::State& state, District& district, Body body) {
  // Two seconds of whole frames, even when the body is less than a frame: the locomotion step is
  // then measured on a player already under way.
  for (int i = 0; i < 120; ++i) district.Frame();  // start-up, first steps, up to speed
  long frames = 0;
  allocations = 0;
  counting = true;
  for (auto _ : state) {
    body();
    ++frames;
  }
  // Off before the counters are filled in, since adding to that map allocates too.
  counting = false;
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

// One locomotion step of the player alone: reading the controls, the two ground rays, the probe,
// the turn and the animator parameters (no physics step, no animation evaluation).
void BM_PlayerLocomotionStep(benchmark::State& state) {
  District district(0);
  // No engine step runs between iterations, so engine time stands still where the warm-up left it.
  Measure(state, district, [&] { district.player->InputHandler(); });
}
BENCHMARK(BM_PlayerLocomotionStep)->Unit(benchmark::kMicrosecond);

// A whole frame with the running player: its step, physics, the blend tree and root motion.
void BM_PlayerFrame(benchmark::State& state) {
  District district(0);
  Measure(state, district, [&] { district.Frame(); });
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

// A whole frame with the player and 50 non-player capsules walking among city blocks.
void BM_CityFiftyWalkers(benchmark::State& state) {
  // Walkers fill five rows of ten, 4 apart: x from -18 to 18, z from -20 to -4, behind the player
  // at the origin.
  District district(kWalkers);
  Measure(state, district, [&] { district.Frame(); });
  state.counters["walkers"] = kWalkers;
}
BENCHMARK(BM_CityFiftyWalkers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
