// Level loads as a player meets them: from asking for the scene to its first frame being due (objects
// built and woken, clip libraries and sounds read, the navigation mesh built or read), on "1_Hradek" and
// "nav_playground", each in three states, and on the campaign's later scenes cold and warm:
//   cold:  nothing cached, on disk or in the process (the first start after an install or a change);
//   warm:  the disk cache filled by an earlier run, the process fresh (a usual start);
//   again: the same scene loaded a second time in one process (a restart of the level).
// Goals: warm ≤ 10 ms, cold ≤ 40 ms; any campaign scene ≤ 100 ms with its navigation mesh. Medians of
// the repetitions (9 unless the command line says
// otherwise); the cache lives in a temporary folder, never the user's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "MedianReporter.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/app/Engine.h"
#include "platform/app/GameStart.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/DiskCache.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"

namespace {

using namespace stin;
namespace fs = std::filesystem;

enum Cache { Cold, Warm, Again };

// What a fresh process has not read yet.
void forgetLoadedContent() {
    Resources::clearCache();
    ClipLibrary::clearCache();
    AudioClip::clearCache();
}

void load(benchmark::State& state, const char* scene, Cache cache) {
    Log::setEcho(false);
    std::string folder = (fs::temp_directory_path() / "stin-bench-cache-XXXXXX").string();
    if (!mkdtemp(folder.data())) return state.SkipWithError("cannot make a temporary cache folder");
    DiskCache::setDir(folder);
    auto fresh = [] {
        auto engine = std::make_unique<Engine>(EngineOptions{});
        GameStart::run();
        return engine;
    };
    // The run before: it fills the disk cache, and for "again" the process too.
    if (cache != Cold)
        if (const Status s = fresh()->scenes().loadNow(scene); !s) return state.SkipWithError(s.message.c_str());
    for (auto _ : state) {
        state.PauseTiming();
        if (cache == Cold) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        if (cache != Again) forgetLoadedContent();
        std::unique_ptr<Engine> engine = fresh();
        state.ResumeTiming();
        const Status s = engine->scenes().loadNow(scene);
        state.PauseTiming();
        if (!s) state.SkipWithError(s.message.c_str());
        engine.reset();
        state.ResumeTiming();
    }
    DiskCache::setDir({});
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK_CAPTURE(load, 1_Hradek_cold, "1_Hradek", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 1_Hradek_warm, "1_Hradek", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 1_Hradek_again, "1_Hradek", Again)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 2_Hradek_cold, "2_Hradek", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 2_Hradek_warm, "2_Hradek", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 3_Hradek_cold, "3_Hradek", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 3_Hradek_warm, "3_Hradek", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 4_Hradek_cold, "4_Hradek", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 4_Hradek_warm, "4_Hradek", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 5_Mountain_Castle_cold, "5_Mountain Castle", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 5_Mountain_Castle_warm, "5_Mountain Castle", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 6_Mountain_Castle_cold, "6_Mountain Castle", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 6_Mountain_Castle_warm, "6_Mountain Castle", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 7_Mountain_Castle_cold, "7_Mountain Castle", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 7_Mountain_Castle_warm, "7_Mountain Castle", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 8_Mountain_Castle_cold, "8_Mountain Castle", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 8_Mountain_Castle_warm, "8_Mountain Castle", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 9_Mountain_Castle_cold, "9_Mountain Castle", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 9_Mountain_Castle_warm, "9_Mountain Castle", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 10_Mountain_Castle_cold, "10_Mountain Castle", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 10_Mountain_Castle_warm, "10_Mountain Castle", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 11_Mountain_Castle_cold, "11_Mountain Castle", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 11_Mountain_Castle_warm, "11_Mountain Castle", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 12_Mountain_Castle_cold, "12_Mountain Castle", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 12_Mountain_Castle_warm, "12_Mountain Castle", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 13_Cina_cold, "13_Cina", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 13_Cina_warm, "13_Cina", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 14_Cina_cold, "14_Cina", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 14_Cina_warm, "14_Cina", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 15_Cina_cold, "15_Cina", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 15_Cina_warm, "15_Cina", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 16_Cina_cold, "16_Cina", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 16_Cina_warm, "16_Cina", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 17_Cina_cold, "17_Cina", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 17_Cina_warm, "17_Cina", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 18_Cina_cold, "18_Cina", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 18_Cina_warm, "18_Cina", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 19_Cina_cold, "19_Cina", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 19_Cina_warm, "19_Cina", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 20_Cina_cold, "20_Cina", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, 20_Cina_warm, "20_Cina", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, nav_playground_cold, "nav_playground", Cold)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, nav_playground_warm, "nav_playground", Warm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(load, nav_playground_again, "nav_playground", Again)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    stin::initializeBenchmarks(argc, argv, {"--benchmark_repetitions=9", "--benchmark_report_aggregates_only=true"});
    stin::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nMedian load, ms (goals: warm <= 10, cold <= 40)\n");
    for (const auto& [name, ms] : reporter.median) std::printf("  %-28s %7.2f\n", name.c_str(), ms);
    benchmark::Shutdown();
    return 0;
}
