#pragma once
// The settings a player changes: the key, mouse-button and gamepad bindings, invert-Y, the display and
// the on-screen touch controls. content/settings.json ships the defaults; the player's own file
// ($XDG_CONFIG_HOME/stin/settings.json) holds the same shape and overrides them entry by entry:
//   {"controls": {"keys": {"Climb": "E"}, "pad": {"Jump": "South"}, "invert_y": false},
//    "graphics": {"fullscreen": false, "vsync": true, "max_fps": 0},
//    "touch": {"size": 1, "opacity": 1}}
// The volumes and look sensitivities are progress ("Music", "Sound", ...) and live in the store.
#include <string>
#include <vector>

#include "platform/core/Status.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/OnScreenControls.h"
#include "platform/scene/FieldJson.h"

namespace stin {

class Input;

struct PlayerSettings {
    KeyBindings bindings;
    bool invertY = false;
    bool fullscreen = false;
    bool vsync = true;
    int maxFps = 0;  // 0: no cap
    float touchSize = 1.0f;     // times the layout's own size
    float touchOpacity = 1.0f;

    static constexpr float kMinTouchSize = OnScreenControls::kMinScale, kMaxTouchSize = OnScreenControls::kMaxScale;
    static constexpr float kMinTouchOpacity = 0.1f, kMaxTouchOpacity = 1.0f;

    bool operator==(const PlayerSettings&) const = default;

    // $XDG_CONFIG_HOME/stin/settings.json, else ~/.config/stin/settings.json.
    static std::string playerFile();
    // The game's own defaults: a fault there is one line naming the file and the entry. A missing file
    // leaves the built-in values.
    static Status readDefaults(PlayerSettings& out);
    // `defaults` with the player's file over them. A missing file is a first run; a broken one, or
    // entries that cannot be read, give one log line, and those entries keep their defaults.
    static PlayerSettings load(const std::string& file, const PlayerSettings& defaults);
    // Reads each entry of `doc` it can into these settings; the others are named in `faults` as JSON
    // paths with what is wrong.
    void merge(const Json& doc, std::vector<std::string>& faults);
    Json toJson() const;
    // Written whole to a file beside it, then renamed over it: a crash leaves the old file or the new.
    Status save(const std::string& file) const;

    void applyTo(Input& input) const;
};

}  // namespace stin
