#pragma once
// Whether the game holds the mouse (relative mode: the pointer is hidden and held in the window, its
// motion looks around and its buttons are "Fire1" and "Fire2"). It does while a level is played - the
// scene has a hero (an active object tagged "Player"), the time scale is above 0 (a pause frees the
// pointer for its menu) and the window has the focus - unless the player pressed Tab to free it for the
// canvas and the on-screen controls. Tab again, or a click into the game that no control takes, takes it
// back; so does the end of a pause, unless Tab freed it before.
namespace stin {

class PointerCapture {
public:
    // Tab flips what the player sees.
    void tab(bool capturedNow) { m_wanted = !capturedNow; }
    void clickedIntoGame() { m_wanted = true; }
    bool captured(bool inLevel, float timeScale, bool focused) const {
        return m_wanted && inLevel && timeScale > 0.0f && focused;
    }

private:
    bool m_wanted = true;
};

}  // namespace stin
