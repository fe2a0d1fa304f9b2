// The frame loop's cost per component against a plain loop of virtual calls over the same objects,
// world-position reads in a deep hierarchy whose root moves every frame, and the time to load the
// playground and large flat scenes. Runs of the benchmarks alternate, so that a busy machine slows
// them alike; the summary compares medians over the repetitions (5 unless --benchmark_repetitions
// says otherwise).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchFlags.h"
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
constexpr int kChainTransforms = 500;

// 10,000 spinners, one per object, with the argument's number of disabled ones made after each; the
// enabled ones.
std::vector<Component*> spinners(World& w, int disabledEach) {
    std::vector<Component*> enabled;
    for (int i = 0; i < kComponents; ++i) {
        enabled.push_back(w.createObject("o")->addComponent<Spinner>());
        for (int d = 0; d < disabledEach; ++d) w.createObject("off")->addComponent<Spinner>()->setEnabled(false);
    }
    return enabled;
}

void frameLoop(benchmark::State& state) {
    World w;
    spinners(w, static_cast<int>(state.range(0)));
    w.frame(1.0 / 60);
    for (auto _ : state) w.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kComponents);
}

// The enabled ones of the same world, called directly.
void plainVirtualLoop(benchmark::State& state) {
    World w;
    const std::vector<Component*> all = spinners(w, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Time::deltaTime = 1.0f / 60;
        for (Component* c : all) c->update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}

// A skeleton-like tree: branches of (depth - 1) transforms hang from one root until there are 500.
// Each frame the root moves and turns, then every transform's world position is read once.
void deepChainReads(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    World w;
    std::vector<Transform*> all{&w.createObject("root")->transform()};
    Transform* root = all[0];
    while (static_cast<int>(all.size()) < kChainTransforms) {
        Transform* parent = root;
        for (int level = 1; level < depth && static_cast<int>(all.size()) < kChainTransforms; ++level) {
            Transform* t = &w.createObject("bone", parent)->transform();
            t->setLocalPosition({0.1f, 0.2f, 0.0f});
            t->setLocalEulerAngles({0, 10, 5});
            all.push_back(t);
            parent = t;
        }
    }
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.01f;
        root->setPosition({x, 0, 0});
        root->rotate({0, 1, 0}, 0.5f);
        float sum = 0.0f;
        for (const Transform* t : all) sum += t->position().y;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["reads"] = kChainTransforms;
}

void loadPlayground(benchmark::State& state) {
    Engine engine(EngineOptions{});
    for (auto _ : state) {
        Status s = engine.scenes().loadNow("playground");
        if (!s) state.SkipWithError(s.message.c_str());
    }
}

// Each load replaces the scene loaded before, so it removes as many roots as it makes: both must be
// linear in the number of roots (the cost per root stays put from ten thousand to a hundred thousand).
void loadFlatScene(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    const std::string file =
        std::filesystem::temp_directory_path() / ("stin-bench-flat-" + std::to_string(roots) + ".json");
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

// The usual table, and per benchmark the median over the repetitions (or the one run's figure).
class Reporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            const double us = r.GetAdjustedRealTime();  // the benchmarks report in microseconds
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                median[name] = us;
            else if (r.run_type == Run::RT_Iteration && !median.count(name))
                single[name] = us;
        }
    }
    double of(const std::string& name) const {
        auto it = median.find(name);
        if (it != median.end()) return it->second;
        auto s = single.find(name);
        return s == single.end() ? 0.0 : s->second;
    }

private:
    std::map<std::string, double> median, single;
};

}  // namespace
}  // namespace stin

BENCHMARK(stin::frameLoop)
    ->Name("frame loop, 10,000 per-frame hooks")
    ->ArgName("disabled_each")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(stin::plainVirtualLoop)
    ->Name("plain virtual loop, same objects")
    ->ArgName("disabled_each")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(stin::deepChainReads)
    ->Name("500 world positions, root moved")
    ->ArgName("depth")
    ->Arg(12)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(stin::loadPlayground)->Name("load the playground scene")->Unit(benchmark::kMicrosecond);
BENCHMARK(stin::loadFlatScene)
    ->Name("load a scene of flat roots over another")
    ->ArgName("roots")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    using namespace stin;
    initializeBenchmarks(argc, argv, {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=5"});
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double loop = reporter.of("frame loop, 10,000 per-frame hooks/disabled_each:0");
    const double withDisabled = reporter.of("frame loop, 10,000 per-frame hooks/disabled_each:1");
    const double plain = reporter.of("plain virtual loop, same objects/disabled_each:0");
    const double plainSparse = reporter.of("plain virtual loop, same objects/disabled_each:1");
    const double deep = reporter.of("500 world positions, root moved/depth:12");
    const double shallow = reporter.of("500 world positions, root moved/depth:2");
    std::printf("\nMedians:\n");
    if (loop > 0 && plain > 0) {
        std::printf("  frame loop:          %10.1f us per frame (%.2f ns per component)\n", loop,
                    loop * 1000 / kComponents);
        std::printf("  plain virtual loop:  %10.1f us per pass\n", plain);
        std::printf("  ratio:               %10.2fx (goal: 1.2x or less)\n", loop / plain);
        if (withDisabled > 0 && plainSparse > 0)
            std::printf("  with a disabled component after each: %.1f us against %.1f us, ratio %.2fx\n", withDisabled,
                        plainSparse, withDisabled / plainSparse);
    }
    if (deep > 0)
        std::printf("  world positions:     %10.2f us per frame at depth 12 (%.1f ns per read), %.2f us at depth 2\n",
                    deep, deep * 1000 / kChainTransforms, shallow);
    if (const double load = reporter.of("load the playground scene"); load > 0)
        std::printf("  load playground:     %10.1f us\n", load);
    const double flat10k = reporter.of("load a scene of flat roots over another/roots:10000");
    const double flat100k = reporter.of("load a scene of flat roots over another/roots:100000");
    if (flat10k > 0 && flat100k > 0)
        std::printf("  load, per root:      %10.2f us at 10,000 roots, %.2f us at 100,000 (goal: about the same)\n",
                    flat10k / 10000, flat100k / 100000);
    benchmark::Shutdown();
    return 0;
}
