// The checkpoint stepped headless with 500 passengers: half standing in the line, half walking
// the verdict routes. Reports time per frame and heap allocations per frame in the steady state.
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/runner/EngineSystems.h"
#include "game/GameClasses.h"
#include "game/core/GameManager.h"
#include "game/screening/WaypointsSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/EngineClasses.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllerParser.h"
#include "platform/content/ContentError.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

using counting_allocator::allocations;
using counting_allocator::counting;

namespace {

// The loop below sends odd indices down the Exit route, so an even count splits exactly: 500 gives
// 250 on each side.
constexpr int kPassengers = 500;

// Both transitions test the same Idle bool with opposite modes, so setting or clearing it decides
// which state is wanted. The Idle state names a hook class, which is why the parser is given the
// hook registry of the frame systems.
const char* kPassengerController = R"({
  "parameters": [{"name": "Idle", "type": "bool", "default": false}, {"name": "check", "type": "bool", "default": false}],
  "layers": [{
    "name": "Base Layer", "defaultState": "Walk",
    "states": [{"name": "Walk", "loop": true, "length": 1}, {"name": "Idle", "loop": true, "length": 2, "hooks": [{"class": "w4rt"}]}],
    "transitions": [
      {"from": "Walk", "to": "Idle", "duration": 0.2, "conditions": [{"parameter": "Idle", "mode": "True"}]},
      {"from": "Idle", "to": "Walk", "duration": 0.2, "conditions": [{"parameter": "Idle", "mode": "False"}]}
    ]
  }]
})";

// Builds the whole scene in its constructor, so each instance starts from the same state. The
// engine is handed plain pointers to the registry and the preferences, so both are declared before
// it and outlive it.
struct Checkpoint {
  engine::ComponentRegistry registry;
  engine::MemoryPreferenceStore prefs;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<runner::EngineSystems> systems;

  Checkpoint() {
    engine::RegisterEngineClasses(registry);
    game::RegisterGameClasses(registry);
    engine = std::make_unique<engine::Engine>(&registry, &prefs);
    systems = std::make_unique<runner::EngineSystems>(*engine, ".");
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::ContentError error;
    engine::AnimatorControllerParser parser(systems->hooks(), "animators/Passenger.json");
    // Malformed JSON throws out of json::parse, while a controller the parser turns down ends the
    // process, so no timing is reported for passengers without their animation.
    if (!parser.Parse(nlohmann::json::parse(kPassengerController), *controller, error)) std::abort();
    // The key has to equal the path that the template's Animator names further down, because the
    // controller exists only in memory.
    systems->animatorAssets().Add("animators/Passenger.json", controller);

    auto& e = *engine;
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    auto hub = std::make_unique<engine::SceneObject>(e, "GameManager");
    hub->AddComponent<game::GameManager>();
    roots.push_back(std::move(hub));
    // The line: 12 points towards the scanner. The verdict route: a long walk, never finished here.
    roots.push_back(Route("Line", "travel", 12, {0, 0, 0}, {0, 0, 1}));
    roots.push_back(Route("Exit", "pass", 400, {4, 0, 12}, {0, 0, 1}));
    auto gate = std::make_unique<engine::SceneObject>(e, "Gate");
    gate->transform().localPosition = {0, 1, 14};
    auto* box = gate->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 2, 1};
    roots.push_back(std::move(gate));
    e.ReplaceActiveScene("Checkpoint", 0, std::move(roots));

    auto templateRoot = std::make_unique<engine::SceneObject>(e, "Passenger");
    templateRoot->SetTag("Player");
    auto* walker = templateRoot->AddComponent<game::WaypointsSystem>();
    walker->start = true;
    walker->speed = 1.2f;
    templateRoot->AddComponent<engine::Animator>()->controller = "animators/Passenger.json";
    templateRoot->AddComponent<engine::CapsuleCollider>();
    templateRoot->AddComponent<engine::Rigidbody>()->isKinematic = true;
    engine::SceneObject* passenger = e.AddTemplate("Passenger", std::move(templateRoot));

    // Looked up only after the scene has been replaced, since the roots were moved into it and no
    // pointer to the route was kept.
    engine::SceneObject* exit = e.Find("Exit");
    for (int i = 0; i < kPassengers; ++i) {
      engine::SceneObject* copy = e.Instantiate(*passenger);
      // Rows of 20, half a unit apart, each row one unit further back: passenger 47 is in column 7
      // of row 2, at x 3.5 and z -2.
      copy->transform().SetPosition({static_cast<float>(i % 20) * 0.5f, 0, -static_cast<float>(i / 20)});
      auto* w = copy->GetComponent<game::WaypointsSystem>();
      // The remainder keeps the index between 0 and 11, inside the 12 points of the line. It is
      // set before the odd passengers change route and call WayPointsUpdate.
      w->position = i % 12;
      if (i % 2 == 1) {
        w->Waypoints = engine::Handle<engine::SceneObject>(exit);
        w->WayPointsUpdate();
      }
    }
  }

  // Makes a tagged root with its points as children, placed relative to it. The first point lies
  // one step away from the root, so Exit, starting at z 12 with 400 points, runs from z 13 to 412.
  // The engine must exist already, and the caller owns the returned root.
  std::unique_ptr<engine::SceneObject> Route(const char* name, const char* tag, int points, glm::vec3 from,
                                             glm::vec3 step) {
    auto root = std::make_unique<engine::SceneObject>(*engine, name);
    root->SetTag(tag);
    root->transform().localPosition = from;
    for (int i = 0; i < points; ++i) {
      auto point = std::make_unique<engine::SceneObject>(*engine, "P" + std::to_string(i));
      point->transform().localPosition = step * static_cast<float>(i + 1);
      engine->Adopt(std::move(point), root.get());
    }
    return root;
  }

  // The frame systems refer to the engine, so they have to be gone before it.
  ~Checkpoint() {
    systems.reset();
    engine.reset();
  }
};

// The library may call this several times with different iteration counts. Each call builds a new
// scene, and the global allocation count has to be cleared each time or it would carry over.
void BM_CheckpointFrame(benchmark::State& state) {
  Checkpoint checkpoint;
  // 120 steps of 1/60 second simulate two seconds before anything is timed or counted.
  for (int i = 0; i < 120; ++i) checkpoint.engine->Step(1.0f / 60.0f);  // start-up and the first walks
  long frames = 0;
  allocations = 0;
  counting = true;
  for (auto _ : state) {
    checkpoint.engine->Step(1.0f / 60.0f);
    ++frames;
  }
  // Counting stops before the results are stored, because adding entries to the counters can
  // itself allocate.
  counting = false;
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["passengers"] = kPassengers;
}
BENCHMARK(BM_CheckpointFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
