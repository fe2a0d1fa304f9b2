// Peak memory of each level scene played in a window: a whole `stin` process loads the scene, draws 120
// frames at 1280x720 and writes a screenshot; the figure is the process's peak resident size (goal:
// 200 MB). Needs a display (run it under `xvfb-run -a -s "-screen 0 1280x720x24"`); without one every case
// is skipped.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFlags.h"
#include "platform/app/Engine.h"
#include "platform/scene/SceneManager.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The child's peak resident size in MB, or a negative number when it did not run to its end.
double peakOf(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void windowed(benchmark::State& state, const std::string& scene) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no display");
    const std::string shot = (fs::temp_directory_path() / "stin-bench-memory.png").string();
    double peak = 0;
    for (auto _ : state) {
        peak = peakOf({STIN_BINARY, "--scene", scene, "--windowed", "1280x720", "--frames", "120", "--screenshot", shot});
        if (peak < 0) return state.SkipWithError(("the scene did not play: " + scene).c_str());
    }
    state.counters["peak_MB"] = peak;
    fs::remove(shot);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> scenes;
    {
        stin::Engine engine{stin::EngineOptions{true, ""}};
        for (const std::string& s : engine.scenes().buildList())
            if (std::atoi(s.c_str()) >= 1) scenes.push_back(s);
    }
    for (const std::string& s : scenes)
        benchmark::RegisterBenchmark(("windowed/" + s).c_str(), windowed, s)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
    stin::initializeBenchmarks(argc, argv, {});
    benchmark::RunSpecifiedBenchmarks();
}
