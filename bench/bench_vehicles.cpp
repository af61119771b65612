// A city block stepped headless: 20 parked cars and one driven along the streets with the follow
// camera behind it, among 64 buildings. Reports time per frame (1/60 s) and heap allocations per
// frame in the steady state, and the same frame with the parked cars asleep versus just bumped awake.
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "app/runner/EngineSystems.h"
#include "game/GameClasses.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/IControlSource.h"
#include "platform/vehicles/VehicleFollowCamera.h"
#include "platform/vehicles/VehicleWheel.h"

using counting_allocator::allocations;
using counting_allocator::counting;

namespace {

// The row of parked cars runs from x = -95 to x = 95 at 10 m steps, so changing this count moves
// its end.
constexpr int kParkedCars = 20;
constexpr int kBlocks = 8;            // 8 x 8 buildings
constexpr float kBlockPitch = 30.0f;  // metres from one building's centre to the next

// A driver who holds the throttle at 60% and weaves gently.
class WeavingDriver : public engine::vehicles::IControlSource {
 public:
  float steer = 0;
  // The two axes the code names get values and every other name reads as zero. With GetButton()
  // false throughout, the driver never presses anything.
  float GetAxis(std::string_view name) const override {
    if (name == "Vertical") return 0.6f;
    if (name == "Horizontal") return steer;
    return 0;
  }
  bool GetButton(std::string_view) const override { return false; }
};

// The engine is given pointers to registry and prefs, so both are declared before it and outlive
// it. driven and parked are plain pointers into objects that the engine owns once the scene is
// handed over; they hold only as long as that scene stays active.
struct City {
  engine::ComponentRegistry registry;
  engine::MemoryPreferenceStore prefs;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<runner::EngineSystems> systems;
  WeavingDriver driver;
  engine::vehicles::CarController* driven = nullptr;
  std::vector<engine::SceneObject*> parked;

  City() {
    engine::RegisterEngineClasses(registry);
    game::RegisterGameClasses(registry);
    engine = std::make_unique<engine::Engine>(&registry, &prefs);
    systems = std::make_unique<runner::EngineSystems>(*engine, ".");
    auto& e = *engine;
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    auto ground = std::make_unique<engine::SceneObject>(e, "Ground");
    // The slab is 1 m thick, so a centre at -0.5 puts its top at y = 0.
    ground->transform().localPosition = {0, -0.5f, 0};
    ground->AddComponent<engine::BoxCollider>()->size = {1000, 1, 1000};
    roots.push_back(std::move(ground));
    for (int x = 0; x < kBlocks; ++x)
      for (int z = 0; z < kBlocks; ++z) {
        auto block = std::make_unique<engine::SceneObject>(e, "Block");
        // Indices 0 to 7 give centres from -105 to 105. With 18 m sides the faces nearest the
        // middle lie at -6 and 6, which leaves a 12 m street, and a centre 8 m up stands the 16 m
        // block on the ground.
        block->transform().localPosition = {(x - kBlocks / 2) * kBlockPitch + 15, 8,
                                            (z - kBlocks / 2) * kBlockPitch + 15};
        block->AddComponent<engine::BoxCollider>()->size = {18, 16, 18};
        auto* mesh = block->AddComponent<engine::render::MeshRenderer>();
        mesh->size = {18, 16, 18};
        roots.push_back(std::move(block));
      }
    // The streets run along x = 0 and z = 0 (and every 30 m); cars park along the curb of z = 0.
    for (int i = 0; i < kParkedCars; ++i) {
      roots.push_back(Car("Parked" + std::to_string(i), {-95.0f + 10.0f * static_cast<float>(i), 0.6f, 4.5f}));
      // The pointer stays good when roots grows or is moved into the engine, because only the
      // unique_ptr moves and not the object.
      parked.push_back(roots.back().get());
    }
    roots.push_back(Car("Driven", {0, 0.6f, -100}));
    driven = roots.back()->GetComponent<engine::vehicles::CarController>();
    // The control source is set before driving starts, so the car has its driver from the first
    // step.
    driven->SetControlSource(&driver);
    driven->StartDriving();
    auto camera = std::make_unique<engine::SceneObject>(e, "CarCamera");
    camera->AddComponent<engine::vehicles::VehicleFollowCamera>()->SetTarget(&driven->sceneObject());
    auto brain = std::make_unique<engine::SceneObject>(e, "Main Camera");
    brain->SetTag("MainCamera");
    brain->AddComponent<engine::render::Camera>();
    brain->AddComponent<engine::camera::CameraBrain>();
    roots.push_back(std::move(brain));
    roots.push_back(std::move(camera));
    e.ReplaceActiveScene("City", 0, std::move(roots));
  }

  // Builds one car as a tree that belongs to the caller: the body, four wheel mounts under it and
  // a tyre under each mount. Parked and driven cars are built alike; only the constructor's
  // StartDriving() call sets the driven one apart.
  std::unique_ptr<engine::SceneObject> Car(const std::string& name, glm::vec3 at) {
    auto car = std::make_unique<engine::SceneObject>(*engine, name);
    car->transform().localPosition = at;
    car->AddComponent<engine::Rigidbody>()->mass = 1200;
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->size = {1.8f, 0.6f, 4.0f};
    // With a height of 0.6 the box reaches from 0.05 to 0.65 above the car's origin, so its
    // underside stays clear of the height where the wheels are mounted.
    box->center = {0, 0.35f, 0};
    car->AddComponent<engine::vehicles::CarController>();
    car->AddComponent<engine::render::MeshRenderer>()->size = {1.8f, 0.8f, 4.0f};
    for (int w = 0; w < 4; ++w) {
      auto mount = std::make_unique<engine::SceneObject>(*engine, "Wheel" + std::to_string(w));
      // Wheels 0 and 1 sit at z = 1.3 and steer, 2 and 3 at z = -1.3 and drive; odd ones are at x
      // = 0.8. Wheel 2, for example, is at (-0.8, 0, -1.3).
      mount->transform().localPosition = {w % 2 ? 0.8f : -0.8f, 0, w < 2 ? 1.3f : -1.3f};
      auto* wheel = mount->AddComponent<engine::vehicles::VehicleWheel>();
      wheel->steered = w < 2;
      wheel->powered = w >= 2;
      auto tyre = std::make_unique<engine::SceneObject>(*engine, "Tyre");
      tyre->AddComponent<engine::render::MeshRenderer>()->size = {0.7f, 0.25f, 0.7f};
      // The tyre goes under its mount while mount still owns the object; the next call moves mount
      // away, after which mount.get() would be null.
      wheel->visual = engine::Handle<engine::SceneObject>(engine->Adopt(std::move(tyre), mount.get()));
      engine->Adopt(std::move(mount), car.get());
    }
    return car;
  }

  void Frame() {
    // The steering follows game time, not wall time, so each run weaves alike: at most 0.15 to
    // either side, once in about 7.9 seconds.
    driver.steer = 0.15f * std::sin(static_cast<float>(engine->time().time) * 0.8f);
    // Every 8 seconds the drive starts again at the south end of the street, so that it lasts.
    if (++frames_ % 480 == 0) {
      driven->transform().SetPosition({0, 0.6f, -100});
      driven->transform().SetRotation(glm::quat(1, 0, 0, 0));
      auto* body = driven->sceneObject().GetComponent<engine::Rigidbody>();
      // Moving the body leaves its speed as it was, so both velocities are cleared or the car
      // would start the new drive at the old pace.
      body->SetVelocity(glm::vec3(0.0f));
      body->SetAngularVelocity(glm::vec3(0.0f));
    }
    engine->Step(1.0f / 60.0f);
    topSpeed = std::max(topSpeed, driven->forwardSpeed());
  }
  long frames_ = 0;
  float topSpeed = 0;  // m/s, the fastest the driven car went

  // The systems were built on the engine and must go before it. The registry and the preferences
  // follow as members, after this body has run.
  ~City() {
    systems.reset();
    engine.reset();
  }
};

void Run(benchmark::State& state, bool wakeParked) {
  City city;
  // 240 frames are 4 seconds of game time. They count towards the drive's 480 frames, so the first
  // restart falls 240 frames into the measurement.
  for (int i = 0; i < 240; ++i) city.Frame();  // the parked cars settle and fall asleep
  long frames = 0;
  // Counting begins only here, which keeps building the city and settling it out of the figure.
  allocations = 0;
  counting = true;
  for (auto _ : state) {
    // Frame 0 passes this test too, so the cars are woken at once and then every 60 frames. An
    // impulse of 100 on 1200 kg adds about 0.08 m/s upwards. Allocations made by the bump itself
    // are left out, but its time is measured.
    if (wakeParked && frames % 60 == 0) {
      counting = false;
      for (engine::SceneObject* car : city.parked)
        car->GetComponent<engine::Rigidbody>()->AddForce({0, 100, 0}, engine::ForceMode::Impulse);
      counting = true;
    }
    city.Frame();
    ++frames;
  }
  counting = false;
  // The test for zero frames avoids a division by zero.
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["parked_cars"] = kParkedCars;
  state.counters["top_speed_m_s"] = city.topSpeed;
}

void BM_CityFrameWithCarDriven(benchmark::State& state) { Run(state, false); }
void BM_CityFrameParkedCarsBumpedEverySecond(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_CityFrameWithCarDriven)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CityFrameParkedCarsBumpedEverySecond)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
