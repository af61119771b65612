// A crowd at the checkpoint stepped headless, against the floor of what moving it can cost.
//
// BM_CheckpointFrame/N: N passengers (a walker, an animator, a kinematic capsule), in 20 lanes of
// files a metre apart. Each lane is a route of its own, straight ahead along +z; after the first
// frame (where every walker takes the line tagged "travel") each passenger is sent down its lane,
// so the whole crowd walks, at one speed, for every measured frame: nobody reaches a route's end,
// nobody stands, and the spacing (so the overlaps the broadphase sees) is the same at any count.
// The files cross a trigger gate laid across every lane; the gate counts its enters and exits.
// The warm-up walks the front row through the gate and the next rows through one full round of
// the gate's traffic (a row a metre, in and out), so that the measured frames repeat that round;
// with 50 passengers (two and a half rows) the gate is empty after the first 70 measured frames.
// One iteration is one frame of 1/60 s; the iteration count is fixed, so every count walks the
// same stretch of the lanes.
//
// BM_Floor/N: the same N points walked along the same lanes by a plain loop over a contiguous
// array with glm (move towards the point, look at it): what the walk itself costs.
//
// Both report seconds per passenger-frame; the checkpoint also its heap allocations per frame.
// The main prints each count's ratio to the floor and the cost per passenger at 5,000 over 500.
#include <benchmark/benchmark.h>

#include "RepeatedRuns.h"
#include "support/CountingAllocator.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/runner/EngineSystems.h"
#include "game/GameClasses.h"
#include "game/core/GameManager.h"
#include "game/screening/WaypointsSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllerParser.h"
#include "platform/content/ContentError.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

using counting_allocator::allocations;
using counting_allocator::counting;

namespace {

constexpr int kLanes = 20;
constexpr float kLaneSpacing = 1.5f;  // metres between lanes
constexpr float kFileSpacing = 1.0f;  // metres between passengers of a lane
constexpr int kLanePoints = 8;        // route points of a lane, 10 m apart: 80 m, never walked to the end
constexpr float kPointSpacing = 10.0f;
constexpr float kSpeed = 1.2f;  // metres per second
constexpr float kGateZ = 4.0f;
constexpr int kWarmUpFrames = 270;    // 4.5 s, 5.4 m: the front row left the gate at 4.8 m
constexpr int kMeasuredFrames = 600;  // 10 s of walking: 12 m, ten more rows through the gate
constexpr float kFrame = 1.0f / 60.0f;

glm::vec3 LaneOrigin(int lane) { return {static_cast<float>(lane) * kLaneSpacing, 0, 0}; }
glm::vec3 LanePoint(int lane, int point) { return LaneOrigin(lane) + glm::vec3(0, 0, kPointSpacing * float(point)); }
// Passenger i: lane i % kLanes, its file behind the lane's start.
glm::vec3 StartOf(int i) {
  return LaneOrigin(i % kLanes) - glm::vec3(0, 0, kFileSpacing * static_cast<float>(i / kLanes));
}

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

// Counts the passengers that enter and leave the gate.
class GateCounter : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
  void OnTriggerExit(engine::Collider&) override { ++exits; }
  long enters = 0, exits = 0;
};

struct Checkpoint {
  engine::ComponentRegistry registry;
  engine::MemoryPreferenceStore prefs;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<runner::EngineSystems> systems;
  std::vector<game::WaypointsSystem*> walkers;
  GateCounter* gate = nullptr;

  explicit Checkpoint(int passengers) {
    engine::RegisterEngineClasses(registry);
    game::RegisterGameClasses(registry);
    engine = std::make_unique<engine::Engine>(&registry, &prefs);
    systems = std::make_unique<runner::EngineSystems>(*engine, ".");
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::ContentError error;
    engine::AnimatorControllerParser parser(systems->hooks(), "animators/Passenger.json");
    if (!parser.Parse(nlohmann::json::parse(kPassengerController), *controller, error)) std::abort();
    systems->animatorAssets().Add("animators/Passenger.json", controller);

    auto& e = *engine;
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    auto hub = std::make_unique<engine::SceneObject>(e, "GameManager");
    hub->AddComponent<game::GameManager>();
    roots.push_back(std::move(hub));
    for (int lane = 0; lane < kLanes; ++lane) roots.push_back(Lane(lane, lane == 0 ? "travel" : "pass"));
    auto gateObject = std::make_unique<engine::SceneObject>(e, "Gate");
    gateObject->transform().localPosition = {0.5f * kLaneSpacing * (kLanes - 1), 1, kGateZ};
    auto* box = gateObject->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {kLaneSpacing * kLanes, 2, 1};
    gate = gateObject->AddComponent<GateCounter>();
    roots.push_back(std::move(gateObject));
    e.ReplaceActiveScene("Checkpoint", 0, std::move(roots));

    auto templateRoot = std::make_unique<engine::SceneObject>(e, "Passenger");
    templateRoot->SetTag("Player");
    auto* walker = templateRoot->AddComponent<game::WaypointsSystem>();
    walker->start = true;
    walker->speed = kSpeed;
    templateRoot->AddComponent<engine::Animator>()->controller = "animators/Passenger.json";
    templateRoot->AddComponent<engine::CapsuleCollider>();
    templateRoot->AddComponent<engine::Rigidbody>()->isKinematic = true;
    engine::SceneObject* passenger = e.AddTemplate("Passenger", std::move(templateRoot));

    for (int i = 0; i < passengers; ++i) {
      engine::SceneObject* copy = e.Instantiate(*passenger);
      copy->transform().SetPosition(StartOf(i));
      walkers.push_back(copy->GetComponent<game::WaypointsSystem>());
    }
    e.Step(kFrame);  // the walkers' Start: each takes the line tagged "travel"
    std::vector<engine::SceneObject*> lanes;
    for (int lane = 0; lane < kLanes; ++lane) lanes.push_back(e.Find("Lane" + std::to_string(lane)));
    for (int i = 0; i < passengers; ++i) {
      walkers[static_cast<std::size_t>(i)]->Waypoints =
          engine::Handle<engine::SceneObject>(lanes[static_cast<std::size_t>(i % kLanes)]);
      walkers[static_cast<std::size_t>(i)]->WayPointsUpdate();
    }
  }

  std::unique_ptr<engine::SceneObject> Lane(int lane, const char* tag) {
    auto root = std::make_unique<engine::SceneObject>(*engine, "Lane" + std::to_string(lane));
    root->SetTag(tag);
    root->transform().localPosition = LaneOrigin(lane);
    for (int i = 1; i <= kLanePoints; ++i) {
      auto point = std::make_unique<engine::SceneObject>(*engine, "P" + std::to_string(i));
      point->transform().localPosition = LanePoint(lane, i) - LaneOrigin(lane);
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

// The crowd sizes both benchmarks step, each for the same fixed number of frames.
void Counts(benchmark::internal::Benchmark* b) {
  b->Arg(50)->Arg(500)->Arg(2000)->Arg(5000)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
}

void PerPassengerFrame(benchmark::State& state, int passengers) {
  state.counters["passenger_frame"] =
      benchmark::Counter(passengers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CheckpointFrame(benchmark::State& state) {
  const int passengers = static_cast<int>(state.range(0));
  Checkpoint checkpoint(passengers);
  for (int i = 0; i < kWarmUpFrames; ++i) checkpoint.engine->Step(kFrame);
  const long exitsBefore = checkpoint.gate->exits;
  long frames = 0;
  allocations = 0;
  counting = true;
  for (auto _ : state) {
    checkpoint.engine->Step(kFrame);
    ++frames;
  }
  counting = false;
  // Every passenger walks every frame: none has stopped, and rows crossed the gate meanwhile.
  for (game::WaypointsSystem* walker : checkpoint.walkers)
    if (!walker->start) state.SkipWithError("a passenger stopped walking");
  if (exitsBefore < kLanes || checkpoint.gate->exits == exitsBefore) state.SkipWithError("the gate saw no crossing");
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  PerPassengerFrame(state, passengers);
}
BENCHMARK(BM_CheckpointFrame)->Apply(Counts);

// The floor: what walking the crowd costs with nothing around it.
struct FloorWalker {
  glm::vec3 position;
  glm::quat rotation;
  int lane;
  int point;
};

void BM_Floor(benchmark::State& state) {
  const int passengers = static_cast<int>(state.range(0));
  std::vector<glm::vec3> points;  // lane-major: lane l's point p at l * kLanePoints + p - 1
  for (int lane = 0; lane < kLanes; ++lane)
    for (int p = 1; p <= kLanePoints; ++p) points.push_back(LanePoint(lane, p));
  std::vector<FloorWalker> walkers;
  for (int i = 0; i < passengers; ++i) walkers.push_back({StartOf(i), glm::quat(1, 0, 0, 0), i % kLanes, 1});
  const float step = kSpeed * kFrame;
  auto frame = [&] {
    for (FloorWalker& w : walkers) {
      glm::vec3 target = points[static_cast<std::size_t>(w.lane * kLanePoints + w.point - 1)];
      if (glm::distance(w.position, target) < 0.3f && w.point < kLanePoints) {
        ++w.point;
        target = points[static_cast<std::size_t>(w.lane * kLanePoints + w.point - 1)];
      }
      glm::vec3 offset = target - w.position;
      float distance = glm::length(offset);
      w.position = distance <= step ? target : w.position + offset * (step / distance);
      glm::vec3 direction = target - w.position;
      if (glm::length(direction) >= 1e-6f) w.rotation = glm::quatLookAtLH(glm::normalize(direction), {0, 1, 0});
    }
  };
  for (int i = 0; i < kWarmUpFrames + 1; ++i) frame();
  for (auto _ : state) {
    frame();
    benchmark::DoNotOptimize(walkers.data());
    benchmark::ClobberMemory();
  }
  PerPassengerFrame(state, passengers);
}
BENCHMARK(BM_Floor)->Apply(Counts);

// Remembers each benchmark's seconds per passenger-frame (the median, with repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      auto counter = run.counters.find("passenger_frame");
      if (counter != run.counters.end()) perPassenger[run.run_name.str()] = counter->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> perPassenger;
};

}  // namespace

int main(int argc, char** argv) {
  if (!benchsupport::InitializeRepeated(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto find = [&](const std::string& name) {
    auto it = reporter.perPassenger.find(name);
    return it == reporter.perPassenger.end() ? 0.0 : it->second;
  };
  for (int passengers : {50, 500, 2000, 5000}) {
    std::string suffix = "/" + std::to_string(passengers) + "/iterations:" + std::to_string(kMeasuredFrames);
    double scene = find("BM_CheckpointFrame" + suffix), floor = find("BM_Floor" + suffix);
    if (scene > 0 && floor > 0)
      std::printf("%5d passengers: %.3f us per passenger-frame, %.1f x the floor (target at 500 and 5000: at most 4)\n",
                  passengers, scene * 1e6, scene / floor);
  }
  std::string suffix = "/iterations:" + std::to_string(kMeasuredFrames);
  double at500 = find("BM_CheckpointFrame/500" + suffix), at5000 = find("BM_CheckpointFrame/5000" + suffix);
  if (at500 > 0 && at5000 > 0)
    std::printf("per passenger, 5000 over 500: %.2f (target: at most 1.2)\n", at5000 / at500);
  benchmark::Shutdown();
  return 0;
}
