// The physics layer against Bullet used directly, on the same world: 500 boxes and 100 capsules on a
// floor, and 1,000 ray casts per fixed step. Each run simulates the same 300 steps (6 s) from the same
// start, so both see the same amount of work; the step alone is measured too. Goal: ours within 1.10x.
// Blasts: 20 explosions among 500 loose pieces, each a sphere query (trigger volumes included) and a
// blast force on every body it finds, as the explosive barrel's blast does, against Bullet's contact
// test and the same force. Goal: ours within 1.20x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "BenchFlags.h"
#include "hazards/Blast.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace stin;

constexpr int kSteps = 300;
constexpr int kRays = 1000;
constexpr float kDt = 0.02f;

struct Spawn {
    Vector3 position;
    bool capsule;
};

// A 10 x 10 grid of towers of five boxes, each with a capsule lying beside it: 500 boxes and 100
// capsules that fall a little, land, settle and in time sleep. Towers do not tumble, so both worlds go
// through the same motions and the comparison measures the layer rather than chaos.
std::vector<Spawn> spawns() {
    std::vector<Spawn> out;
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z) {
            Vector3 base{static_cast<float>(x) * 3.0f - 13.5f, 0, static_cast<float>(z) * 3.0f - 13.5f};
            for (int level = 0; level < 5; ++level) out.push_back({base + Vector3{0, 0.55f + static_cast<float>(level) * 1.05f, 0}, false});
            out.push_back({base + Vector3{1.3f, 0.4f, 0}, true});
        }
    return out;
}

// Rays straight down over the towers and slanted ones across them, the same every step.
struct Ray {
    Vector3 from, to;
};
std::vector<Ray> rays(int count) {
    std::vector<Ray> out;
    unsigned s = 12345;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    };
    for (int i = 0; i < count; ++i) {
        Vector3 from{next() * 30 - 15, 8, next() * 30 - 15};
        Vector3 to = i % 2 ? Vector3{from.x, -1, from.z} : Vector3{next() * 30 - 15, -1, next() * 30 - 15};
        out.push_back({from, to});
    }
    return out;
}

// Bullet used directly: a dynamics world with a floor box 200 m wide, and the bodies added to it.
struct BulletWorld {
    explicit BulletWorld(float friction) {
        world.setGravity(btVector3(0, -9.81f, 0));
        ground.setCollisionShape(&groundShape);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground.setFriction(friction);
        world.addCollisionObject(&ground);
    }
    ~BulletWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(&ground);
    }
    btRigidBody& add(btCollisionShape& shape, float mass, const Vector3& at, float friction) {
        btVector3 inertia;
        shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        info.m_friction = friction;
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return *bodies.back();
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(100, 0.5f, 100)};
    btCollisionObject ground;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

// The argument is the number of rays per step: 1,000, or 0 for the step alone.
void ours(benchmark::State& state) {
    Log::setEcho(false);
    const auto heap = spawns();
    const auto casts = rays(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        auto physics = std::make_unique<PhysicsWorld>(*world);
        world->addSystem(physics.get());
        GameObject* ground = world->createObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->setSize({200, 1, 200});
        for (const Spawn& s : heap) {
            GameObject* o = world->createObject(s.capsule ? "Capsule" : "Box");
            o->transform().setPosition(s.position);
            if (s.capsule) {
                auto* c = o->addComponent<CapsuleCollider>();
                c->setRadius(0.3f);
                c->setHeight(1.8f);
                c->setDirection(0);
            } else {
                o->addComponent<BoxCollider>();
            }
            // Bullet's own bodies have neither angular drag nor a spin limit.
            auto* rb = o->addComponent<Rigidbody>();
            rb->setAngularDrag(0);
            rb->setMaxAngularVelocity(1e6f);
        }
        physics->physicsStep(kDt);  // builds everything before the clock runs
        state.ResumeTiming();
        int hits = 0;
        for (int step = 0; step < kSteps; ++step) {
            physics->physicsStep(kDt);
            for (const Ray& r : casts) hits += Physics::linecast(r.from, r.to, LayerMask::all());
        }
        benchmark::DoNotOptimize(hits);
        state.PauseTiming();
        physics.reset();
        world.reset();
        state.ResumeTiming();
    }
}

void raw(benchmark::State& state) {
    const auto heap = spawns();
    const auto casts = rays(static_cast<int>(state.range(0)));
    // The friction our colliders combine to (0.6 each, averaged), as Bullet multiplies it.
    const float friction = std::sqrt(0.6f);
    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    btCapsuleShapeX capsuleShape(0.3f, 1.2f);
    for (auto _ : state) {
        state.PauseTiming();
        auto bullet = std::make_unique<BulletWorld>(friction);
        btDiscreteDynamicsWorld& world = bullet->world;
        world.setForceUpdateAllAabbs(false);
        for (const Spawn& s : heap)
            bullet->add(s.capsule ? static_cast<btCollisionShape&>(capsuleShape) : boxShape, 1, s.position, friction);
        world.stepSimulation(kDt, 0, kDt);
        state.ResumeTiming();
        int hits = 0;
        for (int step = 0; step < kSteps; ++step) {
            world.stepSimulation(kDt, 0, kDt);
            for (const Ray& r : casts) {
                btVector3 from(r.from.x, r.from.y, r.from.z), to(r.to.x, r.to.y, r.to.z);
                btCollisionWorld::ClosestRayResultCallback cb(from, to);
                cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                             btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
                world.rayTest(from, to, cb);
                hits += cb.hasHit();
            }
        }
        benchmark::DoNotOptimize(hits);
        state.PauseTiming();
        bullet.reset();
        state.ResumeTiming();
    }
}

constexpr int kPieces = 500;
constexpr int kBlasts = 20;
constexpr int kBlastRounds = 50;  // of all 20 blasts, per timed run
constexpr float kBlastRadius = 5.0f;
constexpr float kBlastStrength = 17000.0f;
constexpr float kBlastLift = 3.0f;

// Pieces of debris lying on the floor in a 25 x 20 grid, 1.1 m apart, and the blasts among them.
std::vector<Vector3> pieces() {
    std::vector<Vector3> out;
    for (int i = 0; i < kPieces; ++i)
        out.push_back({static_cast<float>(i % 25) * 1.1f - 13.2f, 0.2f, static_cast<float>(i / 25) * 1.1f - 10.45f});
    return out;
}
std::vector<Vector3> blastCentres() {
    std::vector<Vector3> out;
    unsigned s = 777;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    };
    for (int i = 0; i < kBlasts; ++i) out.push_back({next() * 24 - 12, 1.5f, next() * 18 - 9});
    return out;
}

void blastsOurs(benchmark::State& state) {
    Log::setEcho(false);
    World world;
    PhysicsWorld physics(world);
    world.addSystem(&physics);
    GameObject* ground = world.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->setSize({200, 1, 200});
    for (const Vector3& p : pieces()) {
        GameObject* o = world.createObject("Piece");
        o->transform().setPosition(p);
        o->addComponent<BoxCollider>()->setSize({0.4f, 0.4f, 0.4f});
        o->addComponent<Rigidbody>()->setMass(5);
    }
    physics.physicsStep(kDt);
    const auto centres = blastCentres();
    std::size_t reached = 0;
    for (auto _ : state)
        for (int round = 0; round < kBlastRounds; ++round)
            for (const Vector3& c : centres)
                for (const Ref<Collider>& hit : Blast::reached(c, kBlastRadius)) {
                    ++reached;
                    Collider* collider = hit.get();
                    Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
                    if (body && !collider->gameObject().compareTag("Player"))
                        Blast::push(*body, kBlastStrength, c, kBlastRadius);
                }
    benchmark::DoNotOptimize(reached);
    state.counters["reached"] =
        static_cast<double>(reached) / static_cast<double>(state.iterations() * kBlastRounds * kBlasts);
    world.removeSystem(&physics);
}

void blastsRaw(benchmark::State& state) {
    BulletWorld bullet(0.5f);
    btDiscreteDynamicsWorld& world = bullet.world;
    btBoxShape pieceShape(btVector3(0.2f, 0.2f, 0.2f));
    for (const Vector3& p : pieces()) bullet.add(pieceShape, 5, p, 0.5f);
    world.stepSimulation(kDt, 0, kDt);
    const auto centres = blastCentres();
    btSphereShape sphere(kBlastRadius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    struct Found final : btCollisionWorld::ContactResultCallback {
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            if (cp.getDistance() > 0.0f) return 0;
            const btCollisionObject* o =
                w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
            if (std::find(hits.begin(), hits.end(), o) == hits.end()) hits.push_back(o);
            return 0;
        }
        const btCollisionObject* probe = nullptr;
        std::vector<const btCollisionObject*> hits;
    } found;
    found.probe = &probe;
    std::size_t reached = 0;
    for (auto _ : state)
        for (int round = 0; round < kBlastRounds; ++round)
            for (const Vector3& c : centres) {
                const btVector3 centre(c.x, c.y, c.z), lowered(c.x, c.y - kBlastLift, c.z);
                probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
                found.hits.clear();
                world.contactTest(&probe, found);
                for (const btCollisionObject* o : found.hits) {
                    ++reached;
                    btRigidBody* body = const_cast<btRigidBody*>(btRigidBody::upcast(o));
                    if (!body) continue;
                    const btVector3 at = body->getCenterOfMassPosition();
                    const btScalar distance = at.distance(centre);
                    if (distance >= kBlastRadius) continue;
                    btVector3 direction = at - lowered;
                    direction = direction.fuzzyZero() ? btVector3(0, 1, 0) : direction.normalized();
                    body->applyCentralForce(direction * (kBlastStrength * (1 - distance / kBlastRadius)));
                    body->activate(true);
                }
            }
    benchmark::DoNotOptimize(reached);
    state.counters["reached"] =
        static_cast<double>(reached) / static_cast<double>(state.iterations() * kBlastRounds * kBlasts);
}

// The hero's ground ray: from 0.1 m above its feet, inside its own capsule, 0.5 m down onto a floor box.
// The argument 1 names the hero as the caster, which passes over the capsule before any shape test.
void groundRay(benchmark::State& state) {
    Log::setEcho(false);
    World world;
    PhysicsWorld physics(world);
    world.addSystem(&physics);
    GameObject* ground = world.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 20});
    ground->addComponent<BoxCollider>()->setSize({60, 1, 80});
    GameObject* hero = world.createObject("Hero");
    hero->addComponent<Rigidbody>()->setFreezeRotation(true);
    auto* capsule = hero->addComponent<CapsuleCollider>();
    capsule->setCenter({0, 0.95f, 0});
    capsule->setRadius(0.3f);
    capsule->setHeight(1.9f);
    physics.physicsStep(kDt);
    const GameObject* caster = state.range(0) ? hero : nullptr;
    int hits = 0;
    for (auto _ : state) hits += Physics::raycast({0, 0.1f, 0}, {0, -1, 0}, 0.5f, LayerMask::all(), caster);
    benchmark::DoNotOptimize(hits);
    world.removeSystem(&physics);
}

// Prints the usual table, then the two side by side. The fastest of the runs is the least disturbed by
// whatever else the machine is doing; the median is printed too.
class Reporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && (r.aggregate_name == "median" || r.aggregate_name == "min"))
                perStep[r.aggregate_name][r.run_name.function_name + "/" + r.run_name.args] =
                    r.GetAdjustedRealTime() / kSteps;
    }
    std::map<std::string, std::map<std::string, double>> perStep;  // by statistic, then "name/rays"; ms
};

}  // namespace

double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(ours)->Arg(kRays)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime()
    ->ComputeStatistics("min", fastest);
BENCHMARK(raw)->Arg(kRays)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime()
    ->ComputeStatistics("min", fastest);

BENCHMARK(blastsOurs)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime()->ComputeStatistics("min", fastest);
BENCHMARK(blastsRaw)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime()->ComputeStatistics("min", fastest);

BENCHMARK(groundRay)->ArgName("caster")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

int main(int argc, char** argv) {
    // Runs of the two alternate, so that a busy machine slows both alike.
    initializeBenchmarks(argc, argv, {"--benchmark_enable_random_interleaving=true"});
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCost per fixed step, 500 boxes and 100 capsules, 5 runs of %d steps each:\n", kSteps);
    for (const char* statistic : {"min", "median"})
        for (int rayCount : {kRays, 0}) {
            auto& times = reporter.perStep[statistic];
            std::string key = '/' + std::to_string(rayCount);
            if (!times.count("ours" + key) || !times.count("raw" + key)) continue;
            double a = times["ours" + key], b = times["raw" + key];
            std::printf("  %-6s %-17s our layer %7.3f ms, raw Bullet %7.3f ms, ratio %.3fx%s\n",
                        statistic == std::string("min") ? "best" : "median",
                        rayCount ? "with 1,000 rays:" : "step alone:", a, b, a / b,
                        rayCount ? " (goal 1.10x or less)" : "");
        }
    std::printf("\nCost of one blast (the sphere query and the forces), 5 runs of %d rounds of %d blasts:\n",
                kBlastRounds, kBlasts);
    for (const char* statistic : {"min", "median"}) {
        auto& times = reporter.perStep[statistic];
        if (!times.count("blastsOurs/") || !times.count("blastsRaw/")) continue;
        // perStep holds the run's time over kSteps; a run here is kBlastRounds rounds of kBlasts.
        const double per = static_cast<double>(kSteps) / (kBlastRounds * kBlasts) * 1000.0;
        double a = times["blastsOurs/"] * per, b = times["blastsRaw/"] * per;
        std::printf("  %-6s among 500 pieces: our layer %7.2f us, raw Bullet %7.2f us, ratio %.3fx"
                    " (goal 1.20x or less)\n",
                    statistic == std::string("min") ? "best" : "median", a, b, a / b);
    }
    benchmark::Shutdown();
    return 0;
}
