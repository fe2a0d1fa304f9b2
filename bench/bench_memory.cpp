// Peak memory of each level played in a window: a whole `stin` process plays the level's shipped demo for
// its first 10 s at 1280x720 (its scene, its task set, its enemies at work) and writes a screenshot; the
// figure is the process's peak resident size (goal: 200 MB). Needs a display (run it under `xvfb-run -a -s "-screen 0 1280x720x24"`); without one every case
// is skipped.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFlags.h"
#include "ChildProcess.h"
#include "platform/scene/Content.h"

namespace {

namespace fs = std::filesystem;

void windowed(benchmark::State& state, const std::string& demo) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no display");
    const std::string shot = (fs::temp_directory_path() / "stin-bench-memory.png").string();
    double peak = 0;
    for (auto _ : state) {
        const stin::bench::ChildRun run = stin::bench::runChild(
            {STIN_BINARY, "--scenario", demo, "--windowed", "1280x720", "--frames", "600", "--screenshot", shot});
        if (run.exitCode != 0) return state.SkipWithError(("the demo did not play: " + demo).c_str());
        peak = run.peakMegabytes;
    }
    state.counters["peak_MB"] = peak;
    fs::remove(shot);
}

}  // namespace

int main(int argc, char** argv) {
    for (int level = 1; level <= 40; ++level) {
        char name[32];
        std::snprintf(name, sizeof name, "level%02d", level);
        const std::string demo = stin::Content::path(std::string("demos/") + name + ".json");
        if (!fs::exists(demo)) continue;
        benchmark::RegisterBenchmark((std::string("windowed/") + name).c_str(), windowed, demo)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
    }
    stin::initializeBenchmarks(argc, argv, {});
    benchmark::RunSpecifiedBenchmarks();
}
