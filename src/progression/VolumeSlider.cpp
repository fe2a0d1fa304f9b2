/*
 * Ties a slider to one stored volume. At start the stored value is pushed into the slider, whose
 * change handler leads back to SetVolume, which stores it and passes it to apply. Being static,
 * apply can also put a volume into effect without a slider.
 */
#include "progression/VolumeSlider.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Slider.h"

namespace stin {

void VolumeSlider::describe(TypeBuilder<VolumeSlider>& t) {
    STIN_FIELDS(t, key, music);
    t.op("SetVolume", &VolumeSlider::SetVolume);
}

void VolumeSlider::start() {
    if (key != kMusicKey && key != kSoundKey) {
        Log::error("VolumeSlider on \"" + gameObject().name() + "\": key \"" + key + "\" is neither \"" + kMusicKey +
                   "\" nor \"" + kSoundKey + "\"; the slider sets nothing");
        return;
    }
    // Resolved before the slider is set, because the handler that setValue triggers hands this
    // object to apply.
    if (!music) music = World::current().find(kMusicObject);
    // Through the change handler, so a label of the slider shows the value too.
    if (Slider* s = getComponent<Slider>()) s->setValue(Prefs::getFloat(key));
}

void VolumeSlider::SetVolume(float value) {
    // An unknown key is only logged at start and the operation stays callable, so this check keeps
    // it out of the preferences.
    if (key != kMusicKey && key != kSoundKey) return;
    Prefs::setFloat(key, value);
    apply(key, value, music);
}

void VolumeSlider::apply(const std::string& key, float value, GameObject* musicObject) {
    if (key == kSoundKey) {
        AudioListener::setVolume(value);
        return;
    }
    if (AudioSource* source = musicObject ? musicObject->getComponent<AudioSource>() : nullptr) {
        // With the flag set, music at 0.8 stays at 0.8 while the master volume is 0.5.
        source->ignoreListenerVolume = true;
        source->volume = value;
    }
}

STIN_REGISTER_COMPONENT(VolumeSlider)

}  // namespace stin
