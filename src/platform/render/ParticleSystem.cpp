/*
 * Emits particles and moves them step by step. play() resets the cycle; each simulate() then ages
 * and moves the existing particles, drops the expired ones and, only while playing, emits the
 * burst and the particles owed for time and distance. New particles come after the move, so they
 * first move in the next step. Colour and size are worked out from a particle's age when asked
 * for, not stored.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeBuilder.h"
#include "platform/core/Transform.h"

namespace stin {

namespace {
std::vector<ParticleSystem*>& registry() {
    static std::vector<ParticleSystem*> r;
    return r;
}
std::uint32_t g_seed = 0x9E3779B9u;
constexpr float kGravity = 9.81f;
}  // namespace

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    STIN_FIELDS(t, playOnAwake, looping, duration, startLifetime, startSpeed, startSize, endSize, startColor,
                endColor, gravityModifier, emissionRate, emissionPerMetre, burstCount, shapeRadius,
                shapeAngle, maxParticles, worldSpace, additive);
    t.property<bool>("isPlaying", [](const ParticleSystem& p) { return p.isPlaying(); }, nullptr);
    t.property<int>("particleCount", [](const ParticleSystem& p) { return p.particleCount(); }, nullptr);
    t.op("Play", &ParticleSystem::play);
    t.op("Stop", &ParticleSystem::stop);
    t.op("Clear", &ParticleSystem::clear);
    t.op("Emit", &ParticleSystem::emit);
    for (const char* f : {"duration", "startLifetime", "startSize", "endSize", "emissionRate", "emissionPerMetre",
                          "burstCount", "shapeRadius", "maxParticles"})
        t.range(f, FieldRange::atLeast(0));
}
STIN_REGISTER_COMPONENT(ParticleSystem)

const std::vector<ParticleSystem*>& ParticleSystem::all() { return registry(); }

void ParticleSystem::onEnable() {
    registry().push_back(this);
    // The | 1 keeps the state from being zero, which xorshift could never leave. A system enabled
    // again carries on with its sequence.
    if (m_rng == 0) m_rng = (g_seed += 0x6D2B79F5u) | 1u;
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() { std::erase(registry(), this); }

// Its own generator, so effects never shift the game's seeded random sequence.
float ParticleSystem::random01() {
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1: at most 16777215 /
    // 16777216.
    return static_cast<float>(m_rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::play() {
    m_playing = true;
    m_time = 0.0f;
    m_rateDebt = m_distanceDebt = 0.0f;
    m_burstDone = false;
    // Distance moved before play() must not count as a trail.
    m_lastPosition = transform().position();
}

void ParticleSystem::stop() { m_playing = false; }
void ParticleSystem::clear() { m_particles.clear(); }

void ParticleSystem::emit(int count) {
    const Transform& t = transform();
    // At a shapeAngle of 90, cosMax is about 0 and z covers the front half of the sphere; at 180
    // it is −1 and covers all directions.
    const float cosMax = std::cos(Mathf::clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // At the limit the rest of count is dropped, not owed to a later step.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < std::max(0, maxParticles); ++i) {
        // A direction in the cone around local forward: uniform over the cap's area.
        float z = 1.0f - random01() * (1.0f - cosMax);
        float phi = random01() * 2.0f * Mathf::PI;
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Vector3 dir{r * std::cos(phi), r * std::sin(phi), z};
        // The cube root spreads the starting points evenly by volume: the inner half of the radius
        // holds an eighth of it, and only random values below 0.125 land there.
        Vector3 offset = dir * (shapeRadius * std::cbrt(random01()));
        Particle p;
        p.age = 0.0f;
        // Kept above zero because colorAt and sizeAt divide by it.
        p.lifetime = std::max(1e-3f, startLifetime);
        if (worldSpace) {
            p.position = t.transformPoint(offset);
            p.velocity = t.rotation() * dir * startSpeed;
        } else {
            p.position = offset;
            p.velocity = dir * startSpeed;
        }
        m_particles.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    const Vector3 gravity = Vector3(0, -kGravity * gravityModifier, 0);
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_playing) return;

    if (!m_burstDone) {
        emit(burstCount);
        m_burstDone = true;
    }
    Vector3 here = transform().position();
    // The debts carry fractions of a particle between steps. At 10 per second and a dt of 0.016
    // the debt grows by 0.16; on the seventh step it reaches 1.12, one particle is emitted and
    // 0.12 stays.
    m_rateDebt += emissionRate * dt;
    m_distanceDebt += emissionPerMetre * Vector3::distance(here, m_lastPosition);
    m_lastPosition = here;
    int n = static_cast<int>(m_rateDebt) + static_cast<int>(m_distanceDebt);
    m_rateDebt -= std::floor(m_rateDebt);
    m_distanceDebt -= std::floor(m_distanceDebt);
    emit(n);

    m_time += dt;
    if (m_time >= duration) {
        if (looping) {
            // Keeps the overshoot so cycles do not drift: with a duration of 5, a time of 5.01
            // becomes 0.01. The lower limit avoids a zero divisor.
            m_time = std::fmod(m_time, std::max(1e-3f, duration));
            m_burstDone = false;
        } else {
            m_playing = false;
        }
    }
}

Color ParticleSystem::colorAt(const Particle& p) const {
    float u = Mathf::clamp01(p.age / p.lifetime);
    return {Mathf::lerp(startColor.r, endColor.r, u), Mathf::lerp(startColor.g, endColor.g, u),
            Mathf::lerp(startColor.b, endColor.b, u), Mathf::lerp(startColor.a, endColor.a, u)};
}

float ParticleSystem::sizeAt(const Particle& p) const {
    return Mathf::lerp(startSize, endSize, Mathf::clamp01(p.age / p.lifetime));
}

Vector3 ParticleSystem::worldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform().transformPoint(p.position);
}

}  // namespace stin
