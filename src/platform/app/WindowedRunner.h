#pragma once
// Playing in a window: the frame loop around the engine, fed by the window's events.
#include <optional>
#include <string>

#include "platform/app/PlayerSettings.h"
#include "platform/app/Scenario.h"

namespace stin {

struct WindowedOptions {
    std::string scene;  // empty: the first scene of the build list
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Screenshots take neither vsync nor a frame cap, and a scenario plays with its own settings. The
    // page's changes are written to `settingsFile` (none: kept in memory).
    PlayerSettings defaults, settings;
    std::string settingsFile;
    // With a file: render `frames` frames at a fixed 1/60 s (a scenario's frame time), write the last one
    // as a PNG, then exit.
    std::string screenshot;
    int frames = 1;
    // The progress database; empty: the player's own, except for screenshot and scenario runs, which
    // keep it in memory.
    std::string storePath;
    // Played instead of `scene`, as the headless runner plays it: each frame steps the scenario's frame
    // time, paced to the clock. The player's own input works alongside. At its end the picture stands
    // on the last frame until the window is closed (Escape closes it too), or the run ends there.
    std::optional<Scenario> scenario;
    bool exitAtEnd = false;
};

// The process exit code: 0 done, 1 no window, a failed screenshot or a progress store in use by another
// game, 2 a scene that cannot be loaded. A scenario's result (as the headless runner's) goes to
// `scenarioResult` when given, once the run ends.
int runWindowed(const WindowedOptions& options, Json* scenarioResult = nullptr);

}  // namespace stin
