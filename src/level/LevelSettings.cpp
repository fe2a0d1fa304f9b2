/*
 * Carries the player's settings between the store and the level: applyStored reads all four
 * values, and Citlivost writes back one look sensitivity.
 */
#include "level/LevelSettings.h"

#include "progression/VolumeSlider.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Slider.h"

namespace stin {

void LevelSettings::applyStored() {
    // Must come before the music volume is applied, which is handed the object found here.
    m_fields.Music = World::current().find(VolumeSlider::kMusicObject);
    VolumeSlider::apply(VolumeSlider::kMusicKey, Prefs::getFloat(VolumeSlider::kMusicKey), m_fields.Music);
    VolumeSlider::apply(VolumeSlider::kSoundKey, Prefs::getFloat(VolumeSlider::kSoundKey), nullptr);
    if (Slider* s = m_fields.VerticalFreeLook) s->setValue(Prefs::getFloat("VerticalFreeLook"));
    if (Slider* s = m_fields.HorizontalFreeLook) s->setValue(Prefs::getFloat("HorizontalFreeLook"));
}

// If the chosen slider is not set, its stored value stays unchanged.
void LevelSettings::Citlivost(bool volba) {
    if (volba) {
        if (const Slider* s = m_fields.HorizontalFreeLook) Prefs::setFloat("HorizontalFreeLook", s->value());
    } else if (const Slider* s = m_fields.VerticalFreeLook) {
        Prefs::setFloat("VerticalFreeLook", s->value());
    }
}

}  // namespace stin
