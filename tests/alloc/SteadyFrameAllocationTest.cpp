// Counts heap allocations made while the engine steps steady scenes: components that only tick,
// and physics bodies moved through triggers.
// Global operator new is replaced in this binary alone, so the count covers everything the frame does.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>

#include <gtest/gtest.h>

#include "support/CountingAllocator.h"
#include "support/CutsceneStage.h"

#include "game/GameClasses.h"
#include "game/actors/AnimationHooks.h"
#include "game/core/GameManager.h"
#include "game/core/IUpdateOptimizer.h"
#include "game/core/SaveManager.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/animation/HookRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/model/ModelAssets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/RenderClasses.h"
#include "platform/ui/Text.h"

using counting_allocator::allocations;
using counting_allocator::counting;

namespace {

// One allocation the optimiser cannot drop: the pointer escapes through a volatile object, where
// `delete new int` is a pair a compiler may elide.
void ProbeAllocation() {
  int* volatile probe = new int(1);
  delete probe;
}

// Ticks through the central manager and through an engine callback, doing plain arithmetic.
class Ticker : public engine::Component, public game::IUpdateOptimizer {
 public:
  Ticker() { ReceiveCallbacks(engine::kUpdate | engine::kFixedUpdate); }
  void OnEnable() override { AddUpdate(); }
  void OnDisable() override { RemoveUpdate(); }
  void AddUpdate() override {
    if (auto* gm = game::GameManager::Instance()) gm->m_TickUpdate.Append<&Ticker::TickUpdate>(this);
  }
  void RemoveUpdate() override {
    if (auto* gm = game::GameManager::Instance()) gm->m_TickUpdate.Remove<&Ticker::TickUpdate>(this);
  }
  void TickUpdate() override { ticks += 1; }
  void Update() override { frames += 1; }
  void FixedUpdate() override { fixed += 1; }
  long ticks = 0, frames = 0, fixed = 0;
};

TEST(SteadyFrameAllocation, TickingSceneAllocatesNothingPerFrame) {
  engine::ComponentRegistry registry;
  engine::RegisterEngineClasses(registry);
  game::RegisterGameClasses(registry);
  engine::MemoryPreferenceStore prefs;
  engine::Engine engine(&registry, &prefs);

  std::vector<std::unique_ptr<engine::SceneObject>> roots;
  roots.push_back(std::make_unique<engine::SceneObject>(engine, "Hub"));
  roots.back()->AddComponent<game::GameManager>();
  auto* label = roots.back()->AddComponent<engine::ui::Text>();
  auto* save = roots.back()->AddComponent<game::SaveManager>();
  save->Cashtxt = {label};
  std::vector<Ticker*> tickers;
  for (int i = 0; i < 200; ++i) {
    roots.push_back(std::make_unique<engine::SceneObject>(engine, "T" + std::to_string(i)));
    tickers.push_back(roots.back()->AddComponent<Ticker>());
  }
  engine.ReplaceActiveScene("Steady", 0, std::move(roots));

  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);  // start-up and first growth of scratch lists

  // The counter itself must see allocations, or a zero below proves nothing.
  counting = true;
  ProbeAllocation();
  counting = false;
  ASSERT_EQ(allocations, 1);

  allocations = 0;
  counting = true;
  for (int i = 0; i < 600; ++i) engine.Step(1.0f / 60.0f);
  counting = false;

  EXPECT_EQ(allocations, 0) << "heap allocations in 600 steady frames";
  EXPECT_EQ(tickers.front()->ticks, 610);
  EXPECT_EQ(tickers.back()->frames, 610);
  EXPECT_GT(tickers.back()->fixed, 400);
}

// Counts the trigger callbacks its object receives.
class TriggerCounter : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
  void OnTriggerStay(engine::Collider&) override { ++stays; }
  void OnTriggerExit(engine::Collider&) override { ++exits; }
  long enters = 0, stays = 0, exits = 0;
};

// Swings its object along x through the origin by its transform: 3 m each side, once per 1.5 s.
class Pacer : public engine::Component {
 public:
  explicit Pacer(float phase) : phase(phase) { ReceiveCallbacks(engine::kFixedUpdate); }
  void FixedUpdate() override {
    glm::vec3 at = transform().position();
    at.x = 3.0f * std::sin(phase + 2.0f * 3.14159265f * static_cast<float>(engine().time().fixedTime) / 1.5f);
    transform().SetPosition(at);
  }
  float phase;
};

// Kinematic passengers walked through a trigger gate by their transforms, a metre apart, and a
// dynamic ball at rest on a static floor. P0 carries a trigger sphere as well, which the gate and
// the sphere both find: one more pair, not two. P1 swings with P0. Enters, stays and exits keep
// coming while nothing is allocated.
TEST(SteadyFrameAllocation, PhysicsStepWithMovingTriggerContactsAllocatesNothing) {
  engine::ComponentRegistry registry;
  engine::RegisterEngineClasses(registry);
  engine::MemoryPreferenceStore prefs;
  engine::Engine engine(&registry, &prefs);
  engine::PhysicsWorld world(engine);

  std::vector<std::unique_ptr<engine::SceneObject>> roots;
  roots.push_back(std::make_unique<engine::SceneObject>(engine, "Gate"));
  auto* gate = roots.back()->AddComponent<engine::BoxCollider>();
  gate->isTrigger = true;
  gate->size = {2, 2, 6};
  auto* gateCounter = roots.back()->AddComponent<TriggerCounter>();
  std::vector<TriggerCounter*> passengers;
  for (int i = 0; i < 6; ++i) {
    roots.push_back(std::make_unique<engine::SceneObject>(engine, "P" + std::to_string(i)));
    engine::SceneObject& passenger = *roots.back();
    passenger.transform().localPosition = {0, 0, -2.5f + static_cast<float>(i)};
    passenger.AddComponent<engine::CapsuleCollider>()->radius = 0.3f;
    passenger.AddComponent<engine::Rigidbody>()->isKinematic = true;
    passenger.AddComponent<Pacer>(static_cast<float>(i == 0 ? 1 : i));
    passengers.push_back(passenger.AddComponent<TriggerCounter>());
    if (i == 0) {
      auto* aura = passenger.AddComponent<engine::SphereCollider>();
      aura->isTrigger = true;
      aura->radius = 0.45f;
    }
  }
  roots.push_back(std::make_unique<engine::SceneObject>(engine, "Floor"));
  roots.back()->transform().localPosition = {0, -6, 0};
  roots.back()->AddComponent<engine::BoxCollider>()->size = {10, 1, 10};
  roots.push_back(std::make_unique<engine::SceneObject>(engine, "Ball"));
  roots.back()->transform().localPosition = {0, -5, 0};
  engine::SceneObject& ball = *roots.back();
  ball.AddComponent<engine::SphereCollider>()->radius = 0.5f;
  ball.AddComponent<engine::Rigidbody>();
  engine.ReplaceActiveScene("Steady", 0, std::move(roots));

  for (int i = 0; i < 180; ++i) engine.Step(1.0f / 60.0f);  // two swings: every list has grown to its largest

  allocations = 0;
  counting = true;
  ProbeAllocation();
  counting = false;
  ASSERT_EQ(allocations, 1);

  long enters = gateCounter->enters, exits = gateCounter->exits, stays = gateCounter->stays;
  allocations = 0;
  counting = true;
  for (int i = 0; i < 600; ++i) engine.Step(1.0f / 60.0f);
  counting = false;

  EXPECT_EQ(allocations, 0) << "heap allocations in 600 steady frames";
  EXPECT_GE(gateCounter->enters - enters, 6 * 6) << "each passenger crosses the gate at least 6 times";
  EXPECT_GE(gateCounter->exits - exits, 6 * 6);
  EXPECT_GT(gateCounter->stays - stays, gateCounter->enters - enters);
  EXPECT_EQ(passengers[0]->enters, 2 * passengers[1]->enters) << "P0's capsule and sphere enter once per crossing";
  EXPECT_NEAR(ball.transform().position().y, -5.0f, 0.05f) << "the ball rests on the floor";
}

// A looping cutscene of 20 tracks, once every clip has played: clips starting, cross-fading,
// blending and ending, signals switching objects, subtitles fading.
TEST(SteadyFrameAllocation, PlayingCutsceneAllocatesNothingPerFrame) {
  stage::CutsceneStage stage;
  stage.engine->Step(1.0f / 60.0f);
  ASSERT_TRUE(stage.director->Play("timelines/Stage.json"));
  ASSERT_EQ(stage.trackCount, 20);
  for (int i = 0; i < 12 * 60 + 30; ++i) stage.engine->Step(1.0f / 60.0f);
  auto* line = stage.engine->Find("Line0")->GetComponent<engine::ui::Text>();

  allocations = 0;
  counting = true;
  for (int i = 0; i < 12 * 60; ++i) stage.engine->Step(1.0f / 60.0f);  // a whole loop
  counting = false;

  EXPECT_EQ(allocations, 0) << "heap allocations in a steady loop of the cutscene";
  EXPECT_TRUE(stage.director->isPlaying());
  EXPECT_FALSE(line->text.empty());
}

}  // namespace

// Walking characters: the animator's state machine, clip sampling onto 39 bones each and the
// cross-fades between walking and standing, every frame, from the real models and clips.
TEST(SteadyFrameAllocation, AnimatedCharactersAllocateNothingPerFrame) {
  const std::filesystem::path content = CHECKPOINT_SOURCE_DIR "/content";
  engine::ComponentRegistry registry;
  engine::RegisterEngineClasses(registry);
  engine::render::RegisterRenderClasses(registry);
  engine::HookRegistry hooks;
  game::RegisterAnimationHooks(hooks);
  engine::MemoryPreferenceStore prefs;
  engine::Engine engine(&registry, &prefs);
  engine::AnimatorAssets animators(content, hooks);
  engine::model::ModelAssets models(engine, content);
  engine::AnimationSystem animation(engine, &animators);

  std::vector<std::unique_ptr<engine::SceneObject>> roots;
  std::vector<engine::Animator*> walkers;
  for (const char* model : {"PassengerMale", "PassengerFemale", "Officer", "Supervisor"}) {
    roots.push_back(std::make_unique<engine::SceneObject>(engine, model));
    roots.back()->AddComponent<engine::render::ModelRenderer>()->model = std::string("models/") + model + ".gltf";
    auto* animator = roots.back()->AddComponent<engine::Animator>();
    animator->controller = "animators/Passenger.json";
    animator->clips = "models/Humanoid-clips.gltf";
    walkers.push_back(animator);
  }
  engine.ReplaceActiveScene("Walkers", 0, std::move(roots));
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);
  ASSERT_GT(walkers[0]->pose().boneCount(), 30u);

  allocations = 0;
  counting = true;
  for (int i = 0; i < 600; ++i) {
    if (i % 120 == 0) walkers[static_cast<std::size_t>(i / 120) % walkers.size()]->SetBool("Idle", i % 240 == 0);
    engine.Step(1.0f / 60.0f);
  }
  counting = false;
  EXPECT_EQ(allocations, 0) << "heap allocations in 600 frames of walking and standing";
}
