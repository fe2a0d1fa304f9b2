#pragma once
// Effects made of coloured billboards: bursts when played and a steady stream (by time and by distance
// moved, for trails) while playing. Simulated in game time at step 7, headless too; drawn facing the
// camera.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace stin {

class ParticleSystem final : public Component {
    STIN_COMPONENT(ParticleSystem)
public:
    static void describe(TypeBuilder<ParticleSystem>& t);

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;  // seconds of emission per cycle
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.5f;
    float endSize = 0.5f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float gravityModifier = 0.0f;
    float emissionRate = 10.0f;      // per second while playing
    float emissionPerMetre = 0.0f;   // per metre the emitter moves while playing (trails)
    int burstCount = 0;              // at the start of each cycle
    float shapeRadius = 0.0f;        // particles start inside this sphere
    float shapeAngle = 25.0f;        // half-angle of the cone around forward they fly in; 180 all round
    int maxParticles = 1000;
    bool worldSpace = true;          // false: particles move with the emitter
    bool additive = false;

    struct Particle {
        Vector3 position;  // world, or local to the emitter when !worldSpace
        Vector3 velocity;
        float age;
        float lifetime;
    };

    void play();
    // Stops emitting; the particles out there live their lifetime.
    void stop();
    void clear();
    void emit(int count);
    bool isPlaying() const { return m_playing; }
    bool isAlive() const { return m_playing || !m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    Color colorAt(const Particle& p) const;
    float sizeAt(const Particle& p) const;
    Vector3 worldPosition(const Particle& p) const;

    // One step of dt seconds of game time.
    void simulate(float dt);

    static const std::vector<ParticleSystem*>& all();
    void onEnable() override;
    void onDisable() override;

private:
    float random01();

    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_time = 0.0f;
    float m_rateDebt = 0.0f;
    float m_distanceDebt = 0.0f;
    Vector3 m_lastPosition;
    bool m_burstDone = false;
    std::uint32_t m_rng = 0;
};

}  // namespace stin
