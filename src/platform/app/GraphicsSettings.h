#pragma once
// The "graphics" part of content/settings.json: {"vsync": true, "max_fps": 0}. Read before a window
// opens, so that a wrong value is one line naming the file and the key, not a window.
#include "platform/core/Status.h"

namespace stin {

struct GraphicsSettings {
    bool vsync = true;
    int maxFps = 0;  // 0: no cap

    // A settings file that is not there leaves the defaults.
    static Status read(GraphicsSettings& out);
};

}  // namespace stin
