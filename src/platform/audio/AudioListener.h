#pragma once
#include "platform/core/Component.h"

namespace stin {

// Where the player hears from (on the camera, as a rule). Its volume is the master volume.
class AudioListener final : public Component {
    STIN_COMPONENT(AudioListener)
public:
    static void describe(TypeBuilder<AudioListener>& t);

    // The master volume, 0..1, for every source that does not ignore it.
    static float volume();
    static void setVolume(float v);
    // While paused nothing is heard and no source advances.
    static bool paused();
    static void setPaused(bool on);

    // The first enabled listener; null when there is none (then sources in the world are heard at full).
    static AudioListener* current();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace stin
