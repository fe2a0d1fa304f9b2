// Headless play, the way the scenario runner plays it.
//   steady: long runs in-process, the load included (it is small beside the run): on "playground" the
//           hero runs with W held and turns all the time on the look pad; on "1_Hradek" it runs round in
//           a circle inside the castle. 1,800 game seconds at 60 frames a second; the figure is the
//           wall time per game second (goal on "1_Hradek": 0.35 ms).
//   demo:   every shipped demo as a whole `stin --headless` process (start-up, load with a warm cache,
//           play, result written, exit); the figure is how many times faster than real time it plays
//           (goal: 1,000).
// Medians of the repetitions (5 unless --benchmark_repetitions says otherwise). Run it on one core
// (`taskset -c 2 bench_headless`): the demo processes inherit it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "MedianReporter.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/core/Log.h"
#include "platform/scene/Content.h"

namespace {

using namespace stin;
namespace fs = std::filesystem;

constexpr double kSeconds = 1800.0;

// Written as scenario files would be. W goes down at 1 s on the playground: a press sooner would count
// as the second tap of a double tap (an evade) with the start of the run.
const char* kPlayground = R"({
  "scene": "playground", "seed": 1, "frame_dt": 0.016666667, "seconds": 1800,
  "store": { "HorizontalFreeLook": { "float": 1.5 } },
  "input": [ { "t": 1.0, "key": "W", "down": true }, { "t": 1.0, "pad": "FreeLookTouchPad", "x": 0.5, "y": 0 } ],
  "watch": ["#Player:Transform.position", "#Player:HeroMotor.grounded"],
  "sample_every": 6000 })";
// A gentle turn keeps the hero running round the courtyard, clear of the walls and the gate.
const char* kCastle = R"({
  "scene": "1_Hradek", "seed": 1, "frame_dt": 0.016666667, "seconds": 1800,
  "store": { "level": { "int": 1 } },
  "input": [ { "t": 0.5, "key": "W", "down": true }, { "t": 1.0, "pad": "FreeLookTouchPad", "x": 0.1, "y": 0 } ],
  "watch": ["#Player:Transform.position", "#Player:Rigidbody.velocity"],
  "sample_every": 6000 })";

void steady(benchmark::State& state, const char* text) {
    Log::setEcho(false);
    const Json scenario = Json::parse(text);
    for (auto _ : state) {
        ScenarioResult r = ScenarioRunner::run(scenario, "bench:steady");
        if (r.exitCode != 0) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.result);
    }
}

int runProcess(std::vector<std::string> args) { return bench::runChild(std::move(args)).exitCode; }

// A temporary cache folder for the demo processes, filled by a first run of each.
const std::string& cacheFolder() {
    static const std::string folder = [] {
        std::string f = (fs::temp_directory_path() / "stin-bench-cache-XXXXXX").string();
        if (!mkdtemp(f.data())) std::abort();
        return f;
    }();
    return folder;
}

void demo(benchmark::State& state, const std::string& file) {
    const std::vector<std::string> args = {STIN_BINARY, "--headless", "--scenario", file, "--out", "/dev/null", "--cache",
                                           cacheFolder()};
    if (runProcess(args) != 0) return state.SkipWithError(("the demo did not play: " + file).c_str());
    for (auto _ : state)
        if (runProcess(args) != 0) state.SkipWithError("the demo did not play");
}

}  // namespace

BENCHMARK_CAPTURE(steady, playground, kPlayground)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(steady, 1_Hradek, kCastle)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, double>> demos;  // benchmark name, game seconds
    for (const auto& e : fs::directory_iterator(Content::path("demos"))) {
        if (e.path().extension() != ".json") continue;
        const Json scenario = Json::parse(std::ifstream(e.path()));
        const std::string name = "demo/" + e.path().stem().string();
        demos.emplace_back(name, scenario.value("seconds", 0.0));
        benchmark::RegisterBenchmark(name.c_str(), demo, e.path().string())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
    }
    std::sort(demos.begin(), demos.end());
    initializeBenchmarks(argc, argv, {"--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"});
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nMedian cost per game second (goal on 1_Hradek: 0.35 ms)\n");
    for (const char* name : {"steady/playground", "steady/1_Hradek"})
        if (auto it = reporter.median.find(name); it != reporter.median.end())
            std::printf("  %-22s %.3f ms (%.2f us per frame, %.0fx real time)\n", name, it->second / kSeconds,
                        it->second * 1000 / (kSeconds * 60), kSeconds * 1000 / it->second);
    std::printf("\nDemos as whole processes, warm cache (goal: 1000x real time)\n");
    for (const auto& [name, seconds] : demos)
        if (auto it = reporter.median.find(name); it != reporter.median.end())
            std::printf("  %-22s %5.1f s of play in %6.1f ms: %5.0fx\n", name.c_str(), seconds, it->second,
                        seconds * 1000 / it->second);
    benchmark::Shutdown();
    fs::remove_all(cacheFolder());
    return 0;
}
