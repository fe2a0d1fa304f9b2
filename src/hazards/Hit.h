#pragma once
// A breakable barrel or vase, and the pieces it leaves. A strong enough knock, any touch of its trigger
// volume or an arrow replaces it by its broken version; the pieces only make a sound.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace stin {

class AudioSource;

class Hit final : public Component {
    STIN_COMPONENT(Hit)
public:
    static void describe(TypeBuilder<Hit>& t);

    enum class sampleEnum { sud = 0, vaza = 1, pieces = 2 };

    // Knocks with a total contact impulse above this break it.
    static constexpr float kBreakingImpulse = 2.0f;

    std::string DestroyedObject;  // template name
    std::vector<std::string> impact;  // sound names
    std::string coins;
    int nahodaVsudu = 2;
    int nahodaVvaze = 2;
    sampleEnum typ = sampleEnum::sud;
    Ref<AudioSource> audio;

    void start() override;
    void onEnable() override;
    void onCollisionEnter(const Collision& c) override;
    void onTriggerEnter(Collider& other) override;

    void DestroyIt();

private:
    void breakUp();
    void playImpact();
    // The sound of breaking, from where the object stood: its own source goes with it.
    void playImpactLeftBehind();
    bool m_broken = false;
};

}  // namespace stin
