// A long headless run of the playground, the way the scenario runner plays it: the hero runs with W held
// and turns all the time on the look pad, for 1,800 game seconds at 60 frames a second. The figure is
// the wall time per game second (the load included; it is small beside the run), median of the
// repetitions (3 unless --benchmark_repetitions says otherwise).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchFlags.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/core/Log.h"

namespace {

using namespace stin;

constexpr double kSeconds = 1800.0;

// Written as a scenario file would be. W goes down at 1 s: a press sooner would count as the second
// tap of a double tap (an evade) with the start of the run.
const char* kScenario = R"({
  "scene": "playground", "seed": 1, "frame_dt": 0.016666667, "seconds": 1800,
  "store": { "HorizontalFreeLook": { "float": 1.5 } },
  "input": [ { "t": 1.0, "key": "W", "down": true }, { "t": 1.0, "pad": "FreeLookTouchPad", "x": 0.5, "y": 0 } ],
  "watch": ["#Player:Transform.position", "#Player:HeroMotor.grounded"],
  "sample_every": 6000 })";

void playground(benchmark::State& state) {
    Log::setEcho(false);
    const Json scenario = Json::parse(kScenario);
    for (auto _ : state) {
        ScenarioResult r = ScenarioRunner::run(scenario, "bench:playground");
        if (r.exitCode != 0) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.result);
    }
}

class Reporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") median = r.GetAdjustedRealTime();
            if (r.run_type == Run::RT_Iteration && median == 0) median = r.GetAdjustedRealTime();
        }
    }
    double median = 0;  // ms per run
};

}  // namespace

BENCHMARK(playground)
    ->Name("playground, 1,800 s running and turning")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

int main(int argc, char** argv) {
    initializeBenchmarks(argc, argv, {"--benchmark_repetitions=3"});
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.median > 0)
        std::printf("\nMedian cost per game second: %.3f ms (%.2f us per frame)\n", reporter.median / kSeconds,
                    reporter.median * 1000 / (kSeconds * 60));
    benchmark::Shutdown();
    return 0;
}
