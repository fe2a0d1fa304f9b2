// The progress store's cost per frame: the frame-end commit of 10 and of 1,000 writes to a database on
// this machine's disk, and game code reading 200 keys. Goal: the 10-write commit under 1 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProgressStore.h"

namespace {

using stin::ProgressStore;

// A database in a fresh folder under the temporary directory (on this machine the same disk as the
// user's data), removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stin-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        m_dir = pattern;
        m_store = std::make_unique<ProgressStore>((m_dir / "progress.sqlite").string());
        if (!m_store->persistent()) std::abort();
    }
    ~BenchStore() {
        m_store.reset();
        std::filesystem::remove_all(m_dir);
    }
    ProgressStore& store() { return *m_store; }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<ProgressStore> m_store;
};

std::vector<std::string> keys(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back("key" + std::to_string(i));
    return out;
}

void BM_FrameEndCommit(benchmark::State& state) {
    BenchStore bench;
    const std::vector<std::string> names = keys(static_cast<int>(state.range(0)));
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const std::string& k : names) bench.store().setInt(k, value);
        bench.store().endFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameEndCommit)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Through Prefs, as game code reads: the current world's store, then the key.
void BM_Read200Keys(benchmark::State& state) {
    stin::World world;
    BenchStore bench;
    world.addSystem(&bench.store());
    const std::vector<std::string> names = keys(200);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i % 3 == 0) bench.store().setInt(names[i], static_cast<int>(i));
        else if (i % 3 == 1) bench.store().setFloat(names[i], static_cast<float>(i));
        else bench.store().setString(names[i], "value" + std::to_string(i));
    }
    bench.store().endFrame();
    for (auto _ : state) {
        for (std::size_t i = 0; i < names.size(); i += 3) {
            benchmark::DoNotOptimize(stin::Prefs::getInt(names[i]));
            benchmark::DoNotOptimize(stin::Prefs::getFloat(names[i + 1]));
            if (i + 2 < names.size()) benchmark::DoNotOptimize(stin::Prefs::getString(names[i + 2]));
        }
    }
    world.removeSystem(&bench.store());
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Read200Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
