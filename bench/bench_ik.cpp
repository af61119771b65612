// Frame cost of characters posed after the animation: each of the 100 characters reaches with both
// hands for moving targets, turns its head and spine towards a moving camera and shapes both hands
// after a reference pose, every frame. Heap allocations are counted over the steady frames.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"
#include "support/TestSkeleton.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/HandPoser.h"
#include "platform/ik/HumanoidBones.h"
#include "platform/ik/IkSystem.h"
#include "platform/ik/LookAtIK.h"

using counting_allocator::allocations;
using counting_allocator::counting;

namespace {

// Builds a crowd in a headless engine and times one step of it per iteration. The Crowd
// constructor lays out the characters and gives each its IK components; Step then moves the
// targets and the camera before it steps the engine, so the solvers meet changed goals from frame
// to frame. The benchmark runs ten unmeasured frames first and goes on with the same frame number,
// which keeps the motion continuous into the measured part.
constexpr int kCharacters = 100;

struct Crowd {
  engine::ComponentRegistry registry;
  engine::MemoryPreferenceStore prefs;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::IkSystem> ik;
  std::vector<engine::SceneObject*> targets;
  engine::SceneObject* camera = nullptr;

  Crowd() {
    engine::RegisterEngineClasses(registry);
    engine = std::make_unique<engine::Engine>(&registry, &prefs);
    ik = std::make_unique<engine::IkSystem>(*engine);
    engine::Engine& e = *engine;
    camera = e.CreateObject("Camera");
    engine::SceneObject* pose = e.CreateObject("PoseSource");
    testsupport::TestSkeleton::Build(e, *pose);
    // One hand of a single reference skeleton is the pose root of every HandPoser, those of the
    // right hands included.
    engine::SceneObject* grip = engine::HumanoidBones::FindBelow(*pose, "LeftHand");
    for (int i = 0; i < kCharacters; ++i) {
      engine::SceneObject* c = e.CreateObject("Character" + std::to_string(i));
      // Ten to a row, 1.5 apart: character 37 stands at x = 7 * 1.5 = 10.5, z = 3 * 1.5 = 4.5.
      c->transform().localPosition = {static_cast<float>(i % 10) * 1.5f, 0, static_cast<float>(i / 10) * 1.5f};
      testsupport::TestSkeleton::Build(e, *c);
      auto* biped = c->AddComponent<engine::BipedIK>();
      engine::SceneObject* left = e.CreateObject("LeftTarget", c);
      engine::SceneObject* right = e.CreateObject("RightTarget", c);
      // Left goes in before right, because Step picks the side by whether the index is even or
      // odd.
      targets.push_back(left);
      targets.push_back(right);
      biped->leftHand = {engine::Handle<engine::SceneObject>(left), 1, 0.5f};
      biped->rightHand = {engine::Handle<engine::SceneObject>(right), 1, 0.5f};
      auto* look = c->AddComponent<engine::LookAtIK>();
      look->SetTarget(camera);
      look->SetWeight(1);
      for (const char* hand : {"LeftHand", "RightHand"}) {
        auto* poser = c->AddComponent<engine::HandPoser>();
        poser->handBone = hand;
        poser->SetPoseRoot(grip);
      }
    }
  }

  void Step(int frame) {
    const float t = static_cast<float>(frame) / 60.0f;
    for (std::size_t i = 0; i < targets.size(); ++i) {
      const float side = i % 2 == 0 ? -1.0f : 1.0f;
      // Relative to the character, so one offset fits all of them; at t = 0 a left target is at
      // (-0.25, 1.3, 0.35).
      targets[i]->transform().localPosition = {side * (0.25f + 0.1f * std::sin(t)), 1.2f + 0.1f * std::cos(t), 0.35f};
    }
    camera->transform().localPosition = {6 + 8 * std::sin(t * 0.5f), 1.7f, 20 + 4 * std::cos(t * 0.5f)};
    engine->Step(1.0f / 60.0f);
  }

  ~Crowd() {
    // The IkSystem was built on *engine, so it has to go first.
    ik.reset();
    engine.reset();
  }
};

void BM_CharactersWithIkAndLookAt(benchmark::State& state) {
  Crowd crowd;
  int frame = 0;
  for (; frame < 10; ++frame) crowd.Step(frame);  // binding, first pairings
  long frames = 0;
  // Reset and switched on only here, to keep construction and the warm-up out of the count.
  allocations = 0;
  counting = true;
  for (auto _ : state) {
    crowd.Step(frame++);
    ++frames;
  }
  counting = false;
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["characters"] = kCharacters;
}
BENCHMARK(BM_CharactersWithIkAndLookAt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
