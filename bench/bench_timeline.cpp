// A cutscene of 20 tracks (tests/support/CutsceneStage.h) playing in a headless engine: time per
// frame and heap allocations per frame once it runs, over clips starting, blending and ending.
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"
#include "support/CutsceneStage.h"

using counting_allocator::allocations;
using counting_allocator::counting;

namespace {

void BM_CutsceneFrame(benchmark::State& state) {
  stage::CutsceneStage stage;
  stage.engine->Step(1.0f / 60.0f);
  if (!stage.director->Play("timelines/Stage.json")) state.SkipWithError("the cutscene does not bind");
  // One whole loop first: every clip has started once and the animators have met every state.
  for (int i = 0; i < 12 * 60 + 30; ++i) stage.engine->Step(1.0f / 60.0f);
  long frames = 0;
  allocations = 0;
  counting = true;
  for (auto _ : state) {
    stage.engine->Step(1.0f / 60.0f);
    ++frames;
  }
  counting = false;
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["tracks"] = stage.trackCount;
}
BENCHMARK(BM_CutsceneFrame)->Unit(benchmark::kMicrosecond);

// The same stage with nothing playing: the rest of the frame, for comparison.
void BM_StageFrameWithoutCutscene(benchmark::State& state) {
  stage::CutsceneStage stage;
  for (int i = 0; i < 60; ++i) stage.engine->Step(1.0f / 60.0f);
  for (auto _ : state) stage.engine->Step(1.0f / 60.0f);
}
BENCHMARK(BM_StageFrameWithoutCutscene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
