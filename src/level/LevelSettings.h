#pragma once
// The player's settings as a level finds them: the music and master volumes and the two look
// sensitivities, which the pause screen's sliders show and change.
#include "platform/core/GameObject.h"

namespace stin {

class Slider;

// The settings' fields of the HUD, where scenes set them.
struct LevelSettingsFields {
    Ref<GameObject> Music;  // found at start: the object named "Music"
    Ref<Slider> VerticalFreeLook, HorizontalFreeLook;
};

class LevelSettings {
public:
    explicit LevelSettings(LevelSettingsFields& settings) : m_fields(settings) {}

    // At level start: the music object's volume, the master volume and the sensitivity sliders.
    void applyStored();
    // true: the horizontal slider's value to "HorizontalFreeLook"; false: the vertical one's to
    // "VerticalFreeLook".
    void Citlivost(bool volba);

private:
    LevelSettingsFields& m_fields;
};

}  // namespace stin
