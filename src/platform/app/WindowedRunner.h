#pragma once
// Playing in a window: the frame loop around the engine, fed by the window's events.
#include <string>

namespace stin {

struct WindowedOptions {
    std::string scene;  // empty: the first scene of the build list
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // With a file: render `frames` frames at a fixed 1/60 s, write the last one as a PNG, then exit.
    std::string screenshot;
    int frames = 1;
    // The progress database; empty: the player's own, except for screenshot runs, which keep it in memory.
    std::string storePath;
};

// The process exit code: 0 done, 1 no window, a failed screenshot or a progress store in use by another
// game, 2 a scene that cannot be loaded.
int runWindowed(const WindowedOptions& options);

}  // namespace stin
