#pragma once
// A slider of the options page that shows and sets one of the stored volumes: "Music" (the level
// music, played by the object named "Music", which the master volume leaves alone) or "Sound" (the
// master volume). Its slider's change handler calls SetVolume on it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class VolumeSlider final : public Component {
    STIN_COMPONENT(VolumeSlider)
    static void describe(TypeBuilder<VolumeSlider>& t);

    static constexpr const char* kMusicKey = "Music";
    static constexpr const char* kSoundKey = "Sound";
    static constexpr const char* kMusicObject = "Music";

    void start() override;
    void SetVolume(float value);

    // Puts a volume into effect: the music object's source for "Music", the master volume for "Sound".
    static void apply(const std::string& key, float value, GameObject* music);

    std::string key = kSoundKey;
    Ref<GameObject> music;  // none: the object named "Music"
};

}  // namespace stin
