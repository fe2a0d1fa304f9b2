#pragma once
// The player's settings as a level finds them: the music and master volumes and the two look
// sensitivities, which the pause screen's sliders show and change.
namespace stin {

class guiskript;

class LevelSettings {
public:
    explicit LevelSettings(guiskript& hud) : m_hud(hud) {}

    // At level start: the music object's volume, the master volume and the sensitivity sliders.
    void applyStored();
    // true: the horizontal slider's value to "HorizontalFreeLook"; false: the vertical one's to
    // "VerticalFreeLook".
    void Citlivost(bool volba);

private:
    guiskript& m_hud;
};

}  // namespace stin
