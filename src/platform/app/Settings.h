#pragma once
// The player's settings while the game runs: a settings page changes them here, which applies them at
// once (the bindings, invert-Y, the touch controls and, through the window, the display) and keeps them
// in the player's file. Scenario and screenshot runs keep them in memory.
#include <functional>
#include <string>

#include "platform/app/PlayerSettings.h"
#include "platform/core/System.h"

namespace stin {

class Input;
class OnScreenControls;

class Settings final : public System {
public:
    Settings(Input& input, OnScreenControls& controls);
    static Settings& get();

    const PlayerSettings& current() const { return m_current; }
    const PlayerSettings& defaults() const { return m_defaults; }
    // `file` empty: changes are not written.
    void start(const PlayerSettings& defaults, const PlayerSettings& current, std::string file);
    // Applies and writes them; a file that cannot be written is one log line and the game goes on.
    void change(const PlayerSettings& s);
    // The window's part: full screen, vsync, the frame-rate cap.
    void setDisplay(std::function<void(const PlayerSettings&)> apply) { m_display = std::move(apply); }

private:
    void apply();

    Input& m_input;
    OnScreenControls& m_controls;
    PlayerSettings m_defaults, m_current;
    std::string m_file;
    std::function<void(const PlayerSettings&)> m_display;
};

}  // namespace stin
