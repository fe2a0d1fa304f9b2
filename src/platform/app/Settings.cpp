/*
 * Holds the current and default player settings and pushes each change to the input, the touch
 * controls and the display callback, then to the player's file if there is one.
 */
#include "platform/app/Settings.h"

#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/OnScreenControls.h"

namespace stin {

Settings::Settings(Input& input, OnScreenControls& controls) : m_input(input), m_controls(controls) {}

Settings& Settings::get() {
    Settings* s = World::current().system<Settings>();
    assert(s && "The world has no Settings; the engine adds them at start-up");
    return *s;
}

// The display callback is not called here, only by change().
void Settings::start(const PlayerSettings& defaults, const PlayerSettings& current, std::string file) {
    m_defaults = defaults;
    m_current = current;
    m_file = std::move(file);
    apply();
}

void Settings::change(const PlayerSettings& s) {
    m_current = s;
    apply();
    if (m_display) m_display(m_current);
    if (m_file.empty()) return;
    // Saving comes last, so a failed write leaves the new settings in force for this run.
    if (Status saved = m_current.save(m_file); !saved) Log::warning(saved.message);
}

void Settings::apply() {
    m_current.applyTo(m_input);
    m_controls.setAppearance(m_current.touchSize, m_current.touchOpacity);
}

}  // namespace stin
