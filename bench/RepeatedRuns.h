#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace benchsupport {

// Starts Google Benchmark with the arguments given or, with none, five repetitions interleaved at
// random and only their aggregates reported: a ratio between two cases is only worth something
// when both are taken in one run, on the same machine, mixed in time. False: bad arguments.
inline bool InitializeRepeated(int argc, char** argv) {
  static std::string repetitions = "--benchmark_repetitions=5", aggregates = "--benchmark_report_aggregates_only=true",
                     interleave = "--benchmark_enable_random_interleaving=true";
  static std::vector<char*> args;  // kept: the library may hold on to its arguments
  args.assign(argv, argv + argc);
  if (argc == 1) {
    args.push_back(repetitions.data());
    args.push_back(aggregates.data());
    args.push_back(interleave.data());
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

}  // namespace benchsupport
