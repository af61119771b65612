// Running a tick list of 10,000 entries against a plain loop over std::function doing the same
// work. The custom main prints the ratio of the two after the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RepeatedRuns.h"
#include "game/core/TickList.h"
#include "platform/core/Engine.h"
#include "platform/core/MemoryPreferenceStore.h"

namespace {

// Compares two ways of calling the same small method on 10,000 components. Both benchmarks build
// an identical Scene and differ only in the list that holds the calls. RatioReporter picks up
// their times while the console output goes on as usual, and main divides one by the other once
// both have run.
constexpr int kEntries = 10000;

class Counter : public engine::Component {
 public:
  void TickUpdate() { value += 1; }
  long value = 0;
};

struct Scene {
  engine::MemoryPreferenceStore prefs;
  // Declared after prefs, whose address it takes, so it is also destroyed before prefs.
  engine::Engine engine{nullptr, &prefs};
  std::vector<Counter*> counters;
  Scene() {
    auto* root = engine.CreateObject("Counters");
    for (int i = 0; i < kEntries; ++i) counters.push_back(root->AddComponent<Counter>());
  }
};

void BM_TickListRun(benchmark::State& state) {
  Scene scene;
  game::TickList list;
  // The method is a template argument and only the object is passed at run time, whereas the
  // std::function loop calls through a type-erased wrapper.
  for (Counter* c : scene.counters) list.Append<&Counter::TickUpdate>(c);
  for (auto _ : state) {
    list.Run();
    // Makes the compiler treat the counters' new values as observed, so it cannot drop or merge
    // the writes.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_TickListRun);

void BM_StdFunctionLoop(benchmark::State& state) {
  Scene scene;
  std::vector<std::function<void()>> list;
  for (Counter* c : scene.counters) list.emplace_back([c] { c->TickUpdate(); });
  for (auto _ : state) {
    for (auto& f : list) f();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_StdFunctionLoop);

// Remembers each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With repetitions, the median stands for the benchmark.
    for (const Run& run : runs) {
      std::string name = run.benchmark_name();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      // An aggregate's full name ends in its kind, as in BM_TickListRun_median; the bare function
      // name is what main looks up.
      if (run.run_type == Run::RT_Aggregate) name = run.run_name.function_name;
      times[name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  if (!benchsupport::InitializeRepeated(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto tick = reporter.times.find("BM_TickListRun");
  auto plain = reporter.times.find("BM_StdFunctionLoop");
  // A command-line filter may leave out either benchmark; then no ratio is printed.
  if (tick != reporter.times.end() && plain != reporter.times.end() && plain->second > 0)
    std::printf("tick list / std::function loop = %.2f (target: at most 1.30)\n", tick->second / plain->second);
  benchmark::Shutdown();
  return 0;
}
