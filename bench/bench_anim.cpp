// The clip player posing 100 figures of 20 bones, each always cross-fading between two clips (asked
// every frame, as game code does), against setting the same bones from one precomputed pose. And the
// ragdolls: the hero figure's bones (its colliders, bodies and character joints) for one hero and 50
// enemies falling and settling, per physics step, against the same bodies without the joints (goal:
// within 1.2x). Runs alternate, so that a busy machine slows them alike; the summary compares medians
// over the repetitions (5 unless --benchmark_repetitions says otherwise) and counts heap allocations per
// frame of the clip player.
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

#include <nlohmann/json.hpp>

#include "MedianReporter.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Content.h"
#include "platform/scene/FieldJson.h"
#include "platform/scene/SceneLoader.h"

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

// ---- Ragdolls ---------------------------------------------------------------------------------------

constexpr int kRagdolls = 51;  // the hero and 50 enemies
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 150;  // 3 s: a fall, the landing and the bodies coming to rest, then anew

// The hero figure's bones as the hero prefab has them, with only their physics (colliders, bodies and,
// with joints, the character joints), the bodies awake: a ragdoll as it starts.
Json skeleton(const Json& node, bool joints) {
    Json out = node;
    out["components"] = Json::array();
    for (const Json& c : node.value("components", Json::array())) {
        const std::string type = c.value("type", "");
        const bool physics = type == "BoxCollider" || type == "SphereCollider" || type == "CapsuleCollider" ||
                             type == "Rigidbody" || (joints && type == "CharacterJoint");
        if (!physics) continue;
        Json k = c;
        if (type == "Rigidbody") k["isKinematic"] = false;
        out["components"].push_back(k);
    }
    out["children"] = Json::array();
    // Props on the figure (holsters, weapons) are prefabs of their own, and no part of the ragdoll.
    for (const Json& child : node.value("children", Json::array()))
        if (!child.contains("prefab")) out["children"].push_back(skeleton(child, joints));
    return out;
}

struct RagdollField {
    World world;
    PhysicsWorld physics{world};
    const Prefab* figure;
    std::vector<GameObject*> figures;
    long steps = 0;

    explicit RagdollField(const char* prefab) : figure(Resources::load(prefab)) {
        if (!figure) std::abort();
        world.addSystem(&physics);
        GameObject* floor = world.createObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->setSize({100, 1, 100});
        drop();
    }
    // Figures 3 m apart, each tipped a little its own way so that it folds as it lands.
    void drop() {
        for (GameObject* f : figures) world.destroy(f);
        world.frame(0.0);
        figures.clear();
        for (int i = 0; i < kRagdolls; ++i) {
            const Vector3 at{static_cast<float>(i % 8) * 3.0f - 10.5f, 1.5f, static_cast<float>(i / 8) * 3.0f - 9.0f};
            const Quaternion tip = Quaternion::euler(static_cast<float>(i % 5) * 9.0f - 18.0f, static_cast<float>(i) * 37.0f,
                                                     static_cast<float>(i % 3) * 12.0f - 12.0f);
            figures.push_back(instantiate(*figure, at, tip));
        }
    }
    void step(benchmark::State& state) {
        if (++steps % kSettleSteps == 0) {
            state.PauseTiming();
            drop();
            state.ResumeTiming();
        }
        world.frame(kStep);
    }
};

void ragdolls(benchmark::State& state, const char* prefab) {
    RagdollField field(prefab);
    for (auto _ : state) field.step(state);
    state.SetItemsProcessed(state.iterations() * kRagdolls);
}
void ragdollsJointed(benchmark::State& state) { ragdolls(state, "RagdollJoints"); }
void ragdollsLoose(benchmark::State& state) { ragdolls(state, "RagdollFree"); }

// The figures the ragdoll cases drop, written beside the clip library.
bool writeRagdollPrefabs(const std::filesystem::path& dir) {
    Json hero;
    if (!SceneLoader::readJson(Content::path("prefabs/Hero.json"), hero)) return false;
    const Json* root = nullptr;
    for (const Json& child : hero["children"])
        if (child.value("name", "") == "root") root = &child;
    if (!root) return false;
    std::filesystem::create_directories(dir / "prefabs");
    for (const auto& [name, joints] : {std::pair{"RagdollJoints", true}, std::pair{"RagdollFree", false}})
        std::ofstream(dir / "prefabs" / (std::string(name) + ".json"))
            << Json{{"name", name}, {"children", Json::array({skeleton(*root, joints)})}}.dump();
    return true;
}

}  // namespace
}  // namespace stin

BENCHMARK(stin::ragdollsJointed)->Name("ragdolls, 51 settling, per step")->Unit(benchmark::kMicrosecond);
BENCHMARK(stin::ragdollsLoose)->Name("same bodies without joints, per step")->Unit(benchmark::kMicrosecond);
BENCHMARK(stin::clipPlayer)->Name("clip player, 100 figures cross-fading")->Unit(benchmark::kMicrosecond);
BENCHMARK(stin::precomputedPose)->Name("same bones from one precomputed pose")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    using namespace stin;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stin-bench-anim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "clips");
    std::ofstream(dir / "clips" / "bench.json") << library();
    if (!writeRagdollPrefabs(dir)) {
        std::fprintf(stderr, "bench_anim: the hero prefab has no root bone to make ragdolls of\n");
        return 1;
    }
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
    const double joints = reporter.median["ragdolls, 51 settling, per step"];
    const double free = reporter.median["same bodies without joints, per step"];
    if (joints > 0 && free > 0) {
        std::printf("\nMedians, %d ragdolls falling and settling anew every %d steps:\n", kRagdolls, kSettleSteps);
        std::printf("  with joints:        %8.1f us per physics step\n", joints);
        std::printf("  without joints:     %8.1f us per physics step\n", free);
        std::printf("  ratio:              %8.2fx (goal: at most 1.20x)\n", joints / free);
    }
    benchmark::Shutdown();
    std::filesystem::remove_all(dir);
    return 0;
}
