// The clip player posing 100 figures of 20 bones, each always cross-fading between two clips (asked
// every frame, as game code does), against setting the same bones from one precomputed pose. Runs of
// the two alternate, so that a busy machine slows them alike; the summary compares medians over the
// repetitions (5 unless --benchmark_repetitions says otherwise) and counts heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "MedianReporter.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/FieldJson.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counted allocations. GCC takes malloc and free in replaced operators for a mismatch once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace stin {
namespace {

constexpr int kFigures = 100;
constexpr int kBones = 20;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kSwitchEvery = 30;  // frames; with a fade of 0.5 s two clips always blend

// A hero-like rig: name and parent (an index into this table, -1 for the figure itself).
const std::pair<const char*, int> kRig[kBones] = {
    {"root", -1},       {"spine", 0},      {"spine2", 1},     {"neck", 2},       {"head", 3},
    {"upperarm_L", 2},  {"forearm_L", 5},  {"hand_L", 6},     {"upperarm_R", 2}, {"forearm_R", 8},
    {"hand_R", 9},      {"thigh_L", 0},    {"shin_L", 11},    {"foot_L", 12},    {"toe_L", 13},
    {"thigh_R", 0},     {"shin_R", 15},    {"foot_R", 16},    {"toe_R", 17},     {"weapon", 10}};

// Two looping clips that key every bone's rotation five times, and the root's position too.
std::string library() {
    Json clips = Json::array();
    for (auto [name, length, swing] : {std::tuple{"walk", 1.0f, 20.0f}, std::tuple{"run", 0.7f, 45.0f}}) {
        Json bones = Json::object();
        for (int b = 0; b < kBones; ++b) {
            Json keys = Json::array();
            for (int k = 0; k < 5; ++k) {
                const float t = length * static_cast<float>(k) / 4.0f;
                const float a = (k % 2 ? swing : -swing) * static_cast<float>(b % 3 + 1) / 3.0f;
                Json key{{"t", t}, {"rotation", {a, a * 0.3f, 0}}};
                if (b == 0) key["position"] = {0, 1.0f + 0.05f * static_cast<float>(k % 2), 0};
                keys.push_back(key);
            }
            bones[kRig[b].first] = keys;
        }
        clips.push_back(Json{{"name", name}, {"length", length}, {"wrap", "loop"}, {"bones", bones}});
    }
    return Json{{"clips", clips}}.dump();
}

struct Crowd {
    AnimationSystem system;
    World world;
    std::vector<Animation*> players;
    std::vector<Transform*> bones;

    Crowd() {
        world.addSystem(&system);
        for (int f = 0; f < kFigures; ++f) {
            GameObject* figure = world.createObject("Figure");
            std::vector<Transform*> rig;
            for (const auto& [name, parent] : kRig) {
                Transform* p = parent < 0 ? &figure->transform() : rig[static_cast<std::size_t>(parent)];
                rig.push_back(&world.createObject(name, p)->transform());
            }
            bones.insert(bones.end(), rig.begin(), rig.end());
            figure->setActive(false);
            auto* a = figure->addComponent<Animation>();
            a->setLibrary("bench");
            figure->setActive(true);
            a->play("walk");
            a->state("run")->time = 0.1f * static_cast<float>(f % 7);  // figures out of step
            players.push_back(a);
        }
    }

    void frame(long n) {
        const char* target = (n / kSwitchEvery) % 2 ? "walk" : "run";
        for (Animation* a : players) a->crossFade(target, 0.5f);
        system.animate(kDt);
    }
};

void clipPlayer(benchmark::State& state) {
    Crowd crowd;
    long n = 0;
    for (int i = 0; i < 2 * kSwitchEvery; ++i) crowd.frame(n++);  // bones bound, both clips under way
    for (auto _ : state) crowd.frame(n++);
    state.SetItemsProcessed(state.iterations() * kFigures * kBones);
}

void precomputedPose(benchmark::State& state) {
    Crowd crowd;
    std::vector<Vector3> positions(crowd.bones.size(), Vector3{0, 1, 0});
    std::vector<Quaternion> rotations(crowd.bones.size(), Quaternion::euler(10, 3, 0));
    for (auto _ : state) {
        for (std::size_t i = 0; i < crowd.bones.size(); ++i) {
            crowd.bones[i]->setLocalPosition(positions[i]);
            crowd.bones[i]->setLocalRotation(rotations[i]);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFigures * kBones);
}

long allocationsPerFrame() {
    Crowd crowd;
    long n = 0;
    for (int i = 0; i < 2 * kSwitchEvery; ++i) crowd.frame(n++);
    const long before = g_allocations;
    constexpr int kFrames = 4 * kSwitchEvery;
    for (int i = 0; i < kFrames; ++i) crowd.frame(n++);
    return (g_allocations - before) / kFrames;
}


}  // namespace
}  // namespace stin

BENCHMARK(stin::clipPlayer)->Name("clip player, 100 figures cross-fading")->Unit(benchmark::kMicrosecond);
BENCHMARK(stin::precomputedPose)->Name("same bones from one precomputed pose")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    using namespace stin;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stin-bench-anim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "clips");
    std::ofstream(dir / "clips" / "bench.json") << library();
    Content::setDir(dir.string());

    bench::MedianReporter reporter;
    bench::runInterleaved(argc, argv, reporter);
    const double player = reporter.median["clip player, 100 figures cross-fading"];
    const double pose = reporter.median["same bones from one precomputed pose"];
    std::printf("\nMedians, %d figures of %d bones:\n", kFigures, kBones);
    if (player > 0 && pose > 0) {
        std::printf("  clip player:        %8.1f us per frame (%.1f ns per bone)\n", player,
                    player * 1000 / (kFigures * kBones));
        std::printf("  precomputed pose:   %8.1f us per frame\n", pose);
        std::printf("  ratio:              %8.2fx\n", player / pose);
    }
    std::printf("  heap allocations per frame of the clip player: %ld\n", allocationsPerFrame());
    benchmark::Shutdown();
    std::filesystem::remove_all(dir);
    return 0;
}
