#pragma once
// The blast of an explosive barrel: as it starts it sounds, hurts every collider within its radius by
// the message "utok" (each collider once, so a body with two colliders in range takes it twice) and
// throws every body there but the hero's. It removes itself waitTime seconds later unless Timeoff.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace stin {

class AudioSource;
class Collider;

class explosionForce final : public Component {
    STIN_COMPONENT(explosionForce)
public:
    static void describe(TypeBuilder<explosionForce>& t);

    // The blast's strength is power times this.
    static constexpr float kPowerScale = 85.0f;

    float radius = 5.0f;
    float power = 200.0f;
    float waitTime = 5.0f;
    float damage = 150.0f;
    Ref<AudioSource> myaudio;
    std::vector<std::string> explodeSounds;  // sound names; the first is never drawn
    bool Timeoff = false;
    Vector3 explosionPos;
    std::vector<Ref<Collider>> colliders;

    void start() override;

private:
    void playSound();
};

}  // namespace stin
