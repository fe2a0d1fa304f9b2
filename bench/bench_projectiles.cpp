// 200 projectiles in flight on the playground, 100 arrows and 100 stars from the game's templates, high
// above everything so that nothing ends their flight: the cost of a frame of one fixed step with `move`
// flying them, against the same bodies without it, moving along at the same speeds by their velocities,
// and at rest. A fresh volley is made every 25 frames, outside the timing. Runs of the three alternate,
// and the summary compares their medians over the repetitions (5 unless --benchmark_repetitions says otherwise).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "hero/move.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"

namespace stin {
namespace {

constexpr int kArrows = 100;
constexpr int kStars = 100;
constexpr int kVolleyFrames = 25;  // half a second: the stars still steer, nothing has landed
constexpr double kStep = 0.02;

enum class Flight { ByMove, ByVelocity, AtRest };

class Volley {
public:
    explicit Volley(Flight flight) : m_flight(flight) {
        Log::setEcho(false);
        if (!m_engine.scenes().loadNow("playground")) std::abort();
        m_engine.world().frame(kStep);
        for (int i = 0; i < kArrows; ++i) {
            GameObject* spawn = m_engine.world().createObject("ArrowSpawn");
            spawn->transform().setPosition(at(i, 20.0f));
            m_spawns.push_back(spawn);
        }
    }

    // A new volley, in the air along +z, the direction the main camera looks.
    void launch() {
        World& world = m_engine.world();
        for (GameObject* o : m_fired) world.destroyImmediate(o);
        m_fired.clear();
        const Prefab& arrow = *Resources::load("Arrow");
        const Prefab& star = *Resources::load("Shuriken");
        for (int i = 0; i < kArrows; ++i) {
            GameObject* root = instantiate(arrow, at(i, 20.0f) + Vector3{0.3f, -0.4f, 0}, Quaternion::identity());
            move* m = root->getComponentInChildren<move>();
            m->VznikSipCamera = &m_spawns[static_cast<std::size_t>(i)]->transform();
            m_fired.push_back(root);
            if (m_flight == Flight::ByMove) m_fired.push_back(&m->gameObject());  // detached at its start
            else ground(*m, 16.0f);
        }
        for (int i = 0; i < kStars; ++i) {
            GameObject* s = instantiate(star, at(i, 30.0f), Quaternion::identity());
            m_fired.push_back(s);
            if (m_flight != Flight::ByMove) ground(*s->getComponent<move>(), 18.0f);
        }
    }

    void frame() { m_engine.world().frame(kStep); }

private:
    static Vector3 at(int i, float height) {
        return {static_cast<float>(i % 10) * 2.0f - 9.0f, height + static_cast<float>(i / 10), -15.0f};
    }
    // The same body without its flight: moving on by physics alone, or resting in the air.
    void ground(move& m, float speed) const {
        m.setEnabled(false);
        if (m_flight == Flight::ByVelocity) m.getComponent<Rigidbody>()->setVelocity({0, 0, speed});
    }

    Engine m_engine{EngineOptions{true, ""}};
    Flight m_flight;
    std::vector<GameObject*> m_spawns;
    std::vector<GameObject*> m_fired;
};

void run(benchmark::State& state, Flight flight) {
    Volley volley(flight);
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % kVolleyFrames == 0) {
            state.PauseTiming();
            volley.launch();
            state.ResumeTiming();
        }
        volley.frame();
    }
    state.SetItemsProcessed(state.iterations() * (kArrows + kStars));
}

void flownByMove(benchmark::State& state) { run(state, Flight::ByMove); }
void movedByVelocity(benchmark::State& state) { run(state, Flight::ByVelocity); }
void atRest(benchmark::State& state) { run(state, Flight::AtRest); }


constexpr const char* kFlown = "200 arrows and stars flown by move, per fixed step";
constexpr const char* kMoving = "the same bodies moving by their velocities";
constexpr const char* kResting = "the same bodies at rest";

}  // namespace
}  // namespace stin

BENCHMARK(stin::flownByMove)->Name(stin::kFlown)->Unit(benchmark::kMicrosecond);
BENCHMARK(stin::movedByVelocity)->Name(stin::kMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(stin::atRest)->Name(stin::kResting)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    using namespace stin;
    bench::MedianReporter reporter;
    bench::runInterleaved(argc, argv, reporter);
    const double flown = reporter.median[kFlown];
    const double moving = reporter.median[kMoving];
    const double resting = reporter.median[kResting];
    std::printf("\nMedians, %d arrows and %d stars in flight:\n", kArrows, kStars);
    if (flown > 0 && moving > 0 && resting > 0) {
        std::printf("  flown by move:             %8.1f us per fixed step\n", flown);
        std::printf("  moving by their velocity:  %8.1f us per fixed step (ratio %.2fx)\n", moving, flown / moving);
        std::printf("  at rest:                   %8.1f us per fixed step (ratio %.2fx)\n", resting, flown / resting);
    }
    benchmark::Shutdown();
    return 0;
}
