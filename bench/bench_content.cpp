// Costs that must grow linearly with the input: reading a JSON document of many small objects
// (every object is checked for keys written twice) and tearing down a scene of many top-level
// objects. Each runs at several sizes; Google Benchmark fits the growth (the "BigO" line).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/content/JsonFile.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/core/SceneObject.h"

namespace {

// A settings file of `count` small objects in one list, about 3 bytes a member.
std::string ManySmallObjects(std::int64_t count) {
  std::string text = "{\"list\": [";
  for (std::int64_t i = 0; i < count; ++i) text += i ? ",{\"a\":1}" : "{\"a\":1}";
  return text + "]}";
}

void BM_ReadManySmallObjects(benchmark::State& state) {
  const std::string text = ManySmallObjects(state.range(0));
  for (auto _ : state) {
    nlohmann::json document;
    engine::ContentError error;
    if (!engine::ParseJson(text, document, error)) std::abort();
    benchmark::DoNotOptimize(document);
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadManySmallObjects)
    ->RangeMultiplier(4)
    ->Range(12500, 200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

class Ticker : public engine::Component {
 public:
  Ticker() { ReceiveCallbacks(engine::kUpdate); }
  void Update() override {}
};

// Tearing down a scene of N top-level objects, each with a component that takes Update calls.
void BM_TearDownManyTopLevelObjects(benchmark::State& state) {
  engine::ComponentRegistry registry;
  engine::RegisterEngineClasses(registry);
  registry.Add<Ticker>("Ticker");
  engine::MemoryPreferenceStore prefs;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>(&registry, &prefs);
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
      auto object = std::make_unique<engine::SceneObject>(*engine, "O");
      object->AddComponent<Ticker>();
      roots.push_back(std::move(object));
    }
    engine->ReplaceActiveScene("Many", 0, std::move(roots));
    state.ResumeTiming();
    engine->ReplaceActiveScene("Empty", 1, {});
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TearDownManyTopLevelObjects)
    ->RangeMultiplier(4)
    ->Range(4000, 64000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
