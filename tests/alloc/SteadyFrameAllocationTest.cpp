// Counts heap allocations made while the engine steps a scene whose components only tick.
// Global operator new is replaced in this binary alone, so the count covers everything the frame does.
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "game/core/GameManager.h"
#include "game/core/IUpdateOptimizer.h"
#include "game/core/SaveManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/EngineClasses.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/ui/Text.h"

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// GCC cannot see that these pair with the malloc above and warns about a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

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
  delete new int(1);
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

}  // namespace
