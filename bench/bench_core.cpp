// The frame loop's cost per component against a plain loop of virtual calls over the same objects,
// and the time to load the playground.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

namespace stin {

class Spinner : public Component {
    STIN_COMPONENT(Spinner)
    float angle = 0.0f;
    void update() override { angle += Time::deltaTime * 90.0f; }
};
STIN_REGISTER_COMPONENT(Spinner)

namespace {

constexpr int kComponents = 10000;

void BM_FrameLoop(benchmark::State& state) {
    World w;
    for (int i = 0; i < kComponents; ++i) w.createObject("o")->addComponent<Spinner>();
    w.frame(1.0 / 60);
    for (auto _ : state) w.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kComponents);
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    World w;
    std::vector<Component*> all;
    for (int i = 0; i < kComponents; ++i) all.push_back(w.createObject("o")->addComponent<Spinner>());
    for (auto _ : state) {
        Time::deltaTime = 1.0f / 60;
        for (Component* c : all) c->update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}

void BM_LoadPlayground(benchmark::State& state) {
    Engine engine(EngineOptions{});
    for (auto _ : state) {
        Status s = engine.scenes().loadNow("playground");
        if (!s) state.SkipWithError(s.message.c_str());
    }
}

// Each load replaces the scene loaded before, so it removes as many roots as it makes: both must be
// linear in the number of roots (the cost per root stays put from ten thousand to a hundred thousand).
void loadFlatScene(benchmark::State& state, int roots) {
    const std::string file = std::filesystem::temp_directory_path() / ("stin-bench-flat-" + std::to_string(roots) + ".json");
    {
        std::ofstream out(file);
        out << R"({"objects": [)";
        for (int i = 0; i < roots; ++i) out << (i ? "," : "") << R"({"name": "o"})";
        out << "]}";
    }
    Engine engine(EngineOptions{});
    for (auto _ : state) {
        Status s = engine.scenes().loadNow(file);
        if (!s) state.SkipWithError(s.message.c_str());
    }
    std::filesystem::remove(file);
}
void BM_LoadFlat10k(benchmark::State& state) { loadFlatScene(state, 10000); }
void BM_LoadFlat100k(benchmark::State& state) { loadFlatScene(state, 100000); }

double perIteration(void (*fn)(benchmark::State&), const char* name) {
    struct Collect : benchmark::BenchmarkReporter {
        double ns = 0;
        bool ReportContext(const Context&) override { return true; }
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const Run& r : runs) ns = r.GetAdjustedRealTime();
        }
    } collect;
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks(&collect);
    return collect.ns;
}

}  // namespace
}  // namespace stin

int main(int argc, char** argv) {
    using namespace stin;
    benchmark::Initialize(&argc, argv);
    double loop = perIteration(BM_FrameLoop, "frame loop, 10,000 per-frame hooks");
    double plain = perIteration(BM_PlainVirtualLoop, "plain virtual loop, same objects");
    double load = perIteration(BM_LoadPlayground, "load the playground scene");
    std::printf("frame loop:          %10.1f us per frame (%.2f ns per component)\n", loop, loop * 1000 / kComponents);
    std::printf("plain virtual loop:  %10.1f us per pass\n", plain);
    std::printf("ratio:               %10.2fx (goal: 1.5x or less)\n", loop / plain);
    std::printf("load playground:     %10.1f us\n", load);
    double flat10k = perIteration(BM_LoadFlat10k, "load a scene of 10,000 roots over another");
    double flat100k = perIteration(BM_LoadFlat100k, "load a scene of 100,000 roots over another");
    std::printf("load, per root:      %10.2f us at 10,000 roots, %.2f us at 100,000 (goal: about the same)\n",
                flat10k / 10000, flat100k / 100000);
    return 0;
}
