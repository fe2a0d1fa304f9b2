// Enemies on "nav_playground": 200 and 1,000 copies of the enemy prefab spread over the south field, each
// running its machine with a distance trigger, a sight test (a line cast) every tick and a path agent
// that re-targets every frame, in two set-ups:
//   spread: each follows a lure of its own that circles where it started, as enemies spread over a level
//           each watch their own ground;
//   crowd:  all follow the hero as it circles the field, so they close in on it in one throng and their
//           line casts cross one another's capsules;
//   patrol: each walks a round of its own (two points 4 m apart) with the prefab's sight trigger and a
//           distance trigger watching for the hero, who stands on the far side of the gap, out of reach;
//           the field is the same for 200 and 1,000, so the 1,000 stand five times as close. The
//           equal-density case puts 200 at the spacing of the 1,000, on a fifth of the field, so that
//           1,000 against it is the cost of more enemies alone, not of a denser throng.
// think_and_move is the machines' ticks and the agents' step alone, per frame, on one core (goals: 200
// in a crowd 1.5 ms, 1,000 in a crowd 8 ms, 1,000 spread 2.5 ms; 200 patrolling 1 ms, 1,000 patrolling
// within 5 times that), with the line casts each enemy made
// per frame (at most one: the sight queries of a tick share theirs); whole_frame is the whole frame
// around them (physics, the clip players posing the figures, the hero). think_ms and move_ms split the
// first into the machines' ticks and the agents' step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "enemies/AIBehaviors.h"
#include "enemies/BaseState.h"
#include "enemies/DistanceTrigger.h"
#include "enemies/NoPlayerInSightTrigger.h"
#include "enemies/PatrolState.h"
#include "hero/HeroAnim.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"

namespace {

using namespace stin;

constexpr double kDt = 1.0 / 60.0;
enum Setup { Spread, Crowd, Patrol };

struct Field {
    std::unique_ptr<Engine> engine;
    std::vector<AIBehaviors*> machines;
    std::vector<GameObject*> lures;  // what each follows: its own lure, or the hero for all
    std::vector<Vector3> centres;
    double angle = 0;

    Setup setup;

    // spacingOf: the count whose grid spacing the enemies take (the field shrinks to fit fewer).
    Field(int enemies, Setup how, int spacingOf = 0) : setup(how) {
        Log::setEcho(false);
        engine = std::make_unique<Engine>(EngineOptions{});
        if (Status s = engine->scenes().loadNow("nav_playground"); !s) std::abort();
        World& world = engine->world();
        GameObject* hero = world.findWithTag("Player");
        const Prefab* prefab = Resources::load("Enemy");
        // A grid over the south field, thinned to the count, skipping what stands in walls and crates.
        const auto sideOf = [](int n) { return static_cast<int>(std::ceil(std::sqrt(n * 1.3))); };
        const int side = sideOf(enemies);
        const float span = spacingOf > 0 ? static_cast<float>(side) / static_cast<float>(sideOf(spacingOf)) : 1.0f;
        for (int i = 0; i < side * side && static_cast<int>(machines.size()) < enemies; ++i) {
            Vector3 p{-23.0f + span * 46.0f * static_cast<float>(i % side) / static_cast<float>(side), 0,
                      -29.0f + span * 37.0f * static_cast<float>(i / side) / static_cast<float>(side)};
            Vector3 onMesh;
            if (!engine->navigation().samplePosition(p, 0.1f, onMesh)) continue;
            auto* m = instantiate(*prefab, onMesh, Quaternion::identity())->getComponent<AIBehaviors>();
            if (setup == Patrol) {
                makeRound(*m, onMesh);
                lures.push_back(hero);
                centres.push_back(onMesh);
                machines.push_back(m);
                continue;
            }
            // It sees what it follows from anywhere on the field, so it always follows, and it does not
            // give up when others hide what it follows for a while.
            m->sightFOV = 360.0f;
            m->sightDistance = 80.0f;
            for (const Ref<BaseTrigger>& t : m->GetStateByName("Follow")->triggers)
                if (auto* blind = dynamic_cast<NoPlayerInSightTrigger*>(t.get())) blind->triggerAfterTime = Mathf::Infinity;
            if (setup == Spread) {
                std::string tag = "Lure " + std::to_string(machines.size());
                GameObject* lure = world.createObject(tag);
                lure->setTag(tag);
                m->objectFinder->tags = {tag};
                m->objectFinder->CacheTransforms(CachePoint::Awake);
                lures.push_back(lure);
            } else {
                lures.push_back(hero);
            }
            centres.push_back(setup == Spread ? onMesh : Vector3{0, 0, -12});
            machines.push_back(m);
        }
        if (setup == Patrol) hero->transform().setPosition({0, 0, 25});
        // Until every path is found and every enemy is on its way.
        for (int i = 0; i < 120; ++i) frame();
    }
    // Two points either side of where it starts, and a distance trigger that would send it after the hero.
    void makeRound(AIBehaviors& m, const Vector3& at) {
        World& world = engine->world();
        auto* patrol = m.GetState<PatrolState>();
        std::vector<Ref<Transform>> round;
        for (float dx : {-2.0f, 2.0f}) {
            GameObject* point = world.createObject("Point");
            point->transform().setPosition(at + Vector3{dx, 0, 0});
            round.emplace_back(&point->transform());
        }
        patrol->SetPatrolPoints(round);
        auto* near = m.statesGameObject->addComponent<WithinDistanceTrigger>();
        near->distanceThreshold = 6.0f;
        near->transitionState = m.GetStateByName("Follow");
        patrol->triggers.emplace_back(near);
        near->HandleInit(m, patrol->objectFinder);
    }
    // Lures circle at a walking pace: 1.5 m around their enemy's start, 8 m round the field for the hero.
    void moveLures() {
        angle += kDt * 0.6;
        if (setup == Patrol) return;
        GameObject* last = nullptr;
        for (std::size_t i = 0; i < lures.size(); ++i) {
            if (lures[i] == last) continue;
            last = lures[i];
            float r = lures[i]->compareTag("Player") ? 8.0f : 1.5f;
            float a = static_cast<float>(angle) * (r > 2.0f ? 0.3f : 1.0f);
            lures[i]->transform().setPosition(centres[i] + Vector3{r * std::cos(a), 0.0f, r * std::sin(a)});
        }
    }
    void frame() {
        moveLures();
        engine->world().frame(kDt);
    }
    int inState(const char* name) const {
        int n = 0;
        for (AIBehaviors* m : machines) n += m->currentState() && m->currentState()->name == name;
        return n;
    }
};

void report(benchmark::State& state, const Field& field) {
    state.counters["enemies"] = static_cast<double>(field.machines.size());
    state.counters["following"] = field.inState("Follow");
    state.counters["patrolling"] = field.inState("Patrol");
}

void thinkAndMoveIn(benchmark::State& state, Setup setup, int spacingOf = 0) {
    Field field(static_cast<int>(state.range(0)), setup, spacingOf);
    World& world = field.engine->world();
    Navigation& nav = field.engine->navigation();
    // The frame still runs around them, untimed, with the machines and agents left to this loop.
    for (AIBehaviors* m : field.machines) m->setEnabled(false);
    world.removeSystem(&nav);
    std::uint64_t casts = 0;
    double thinkNs = 0, moveNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        field.frame();
        const std::uint64_t before = Physics::raysCast();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        for (AIBehaviors* m : field.machines) m->update();
        auto t1 = std::chrono::steady_clock::now();
        nav.navigate(static_cast<float>(kDt));
        auto t2 = std::chrono::steady_clock::now();
        thinkNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        moveNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        casts += Physics::raysCast() - before;
    }
    world.addSystem(&nav);
    report(state, field);
    state.counters["think_ms"] = thinkNs / 1e6 / static_cast<double>(state.iterations());
    state.counters["move_ms"] = moveNs / 1e6 / static_cast<double>(state.iterations());
    state.counters["casts"] = static_cast<double>(casts) / static_cast<double>(state.iterations()) /
                              static_cast<double>(field.machines.size());
}

void thinkAndMove(benchmark::State& state) { thinkAndMoveIn(state, static_cast<Setup>(state.range(1))); }
void patrolThinkAndMove(benchmark::State& state) { thinkAndMoveIn(state, Patrol); }
void patrolEqualDensity(benchmark::State& state) { thinkAndMoveIn(state, Patrol, 1000); }

void wholeFrameIn(benchmark::State& state, Setup setup) {
    Field field(static_cast<int>(state.range(0)), setup);
    for (auto _ : state) field.frame();
    report(state, field);
}

void cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"enemies", "crowd"});
    for (int setup : {Spread, Crowd})
        for (int n : {200, 1000}) b->Args({n, setup});
    b->Unit(benchmark::kMillisecond)->MinTime(2.0);
}
void wholeFrame(benchmark::State& state) { wholeFrameIn(state, static_cast<Setup>(state.range(1))); }
void patrolWholeFrame(benchmark::State& state) { wholeFrameIn(state, Patrol); }

void patrolCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"enemies"})->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}
BENCHMARK(thinkAndMove)->Name("think_and_move")->Apply(cases);
BENCHMARK(wholeFrame)->Name("whole_frame")->Apply(cases);
BENCHMARK(patrolThinkAndMove)->Name("patrol_think_and_move")->Apply(patrolCases);
BENCHMARK(patrolWholeFrame)->Name("patrol_whole_frame")->Apply(patrolCases);
BENCHMARK(patrolEqualDensity)
    ->Name("patrol_equal_density_think_and_move")
    ->ArgName("enemies")
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Guards (content/prefabs/Guard.json: follow, attack in reach, defend, culled by distance and view) on
// the same field, in two set-ups:
//   packed: 200 or 1,000 in rings round the hero from 1.5 m out, each closing in and attacking when in
//           reach, so they spread round it and their blows land on it;
//   culled: 1,000 spread over the field with the hero and the camera far away, so they switch off a
//           second in and stay off.
// fight is the guards' ticks and the agents' step, per frame, on one core (goals: 200 packed 2 ms,
// 1,000 packed 10 ms); culled_frame is the whole frame of the culled field (goal 0.5 ms above the
// same frame without guards, which it reports as "empty_ms").
struct Guards {
    std::unique_ptr<Engine> engine;
    std::vector<AIBehaviors*> machines;
    GameObject* hero = nullptr;

    Guards(int count, bool culled) {
        Log::setEcho(false);
        engine = std::make_unique<Engine>(EngineOptions{});
        if (Status s = engine->scenes().loadNow("nav_playground"); !s) std::abort();
        World& world = engine->world();
        hero = world.findWithTag("Player");
        const Vector3 centre{0, 0, -12};
        // Culled: the hero on the north field looking north, more than 25 m from every guard and with all of
        // them behind its camera.
        hero->transform().setPosition(culled ? Vector3{0, 0, 28} : centre);
        const Prefab* prefab = Resources::load("Guard");
        for (int i = 0; static_cast<int>(machines.size()) < count && i < count * 4; ++i) {
            Vector3 p;
            if (culled) {
                const int side = static_cast<int>(std::ceil(std::sqrt(count * 1.3)));
                p = {-23.0f + 46.0f * static_cast<float>(i % side) / static_cast<float>(side), 0,
                     -29.0f + 24.0f * static_cast<float>(i / side) / static_cast<float>(side)};
            } else {
                // Rings one metre apart, an agent's width between neighbours.
                const int ring = static_cast<int>(std::sqrt(static_cast<float>(i) / 3.0f));
                const float r = 1.5f + static_cast<float>(ring);
                const float a = static_cast<float>(i) * 0.9f / r;
                p = centre + Vector3{r * std::cos(a), 0, r * std::sin(a)};
            }
            Vector3 onMesh;
            if (!engine->navigation().samplePosition(p, 0.1f, onMesh)) continue;
            auto* m = instantiate(*prefab, onMesh, Quaternion::identity())->getComponent<AIBehaviors>();
            m->sightFOV = 360.0f;
            m->sightDistance = 80.0f;
            machines.push_back(m);
        }
        // Past the culling's first distance check at 3 s, so that every guard in reach is switched on.
        for (int i = 0; i < 240; ++i) frame();
    }
    void frame() {
        // The hero outlives the benchmark: its blows still land and cost it nothing.
        if (HeroAnim* h = hero->getComponent<HeroAnim>()) h->zivoty = 1 << 30;
        engine->world().frame(kDt);
    }
    int attacking() const {
        int n = 0;
        for (AIBehaviors* m : machines) n += m->currentState() && m->currentState()->name == "Attack";
        return n;
    }
};

void fight(benchmark::State& state) {
    Guards guards(static_cast<int>(state.range(0)), false);
    World& world = guards.engine->world();
    Navigation& nav = guards.engine->navigation();
    for (AIBehaviors* m : guards.machines) m->setEnabled(false);
    world.removeSystem(&nav);
    int blows = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        guards.frame();
        const int before = guards.hero->getComponent<HeroAnim>()->zivoty;
        state.ResumeTiming();
        for (AIBehaviors* m : guards.machines) m->update();
        nav.navigate(static_cast<float>(kDt));
        state.PauseTiming();
        blows += (before - guards.hero->getComponent<HeroAnim>()->zivoty) / 5;
        ++frames;
        state.ResumeTiming();
    }
    world.addSystem(&nav);
    state.counters["guards"] = static_cast<double>(guards.machines.size());
    state.counters["attacking"] = guards.attacking();
    state.counters["blows_per_s"] = static_cast<double>(blows) / (frames * kDt);
}

void culledFrame(benchmark::State& state) {
    const auto empty = [] {
        Guards none(0, true);
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 300; ++i) none.frame();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / 300.0;
    }();
    Guards guards(static_cast<int>(state.range(0)), true);
    for (auto _ : state) guards.frame();
    int on = 0;
    for (AIBehaviors* m : guards.machines) on += m->enabled();
    state.counters["time_scale"] = Time::timeScale;
    state.counters["guards"] = static_cast<double>(guards.machines.size());
    state.counters["switched_on"] = on;
    state.counters["empty_ms"] = empty;
}

BENCHMARK(fight)->Name("fight_packed")->ArgName("guards")->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(culledFrame)->Name("culled_frame")->ArgName("guards")->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
