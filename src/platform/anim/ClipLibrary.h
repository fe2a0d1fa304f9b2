#pragma once
// Clip libraries: content/clips/NAME.json, for example
//   {"clips": [
//     {"name": "idle", "length": 2, "wrap": "loop",
//      "bones": {"spine": [{"t": 0, "rotation": [0, 0, 0]}, {"t": 1, "rotation": [4, 0, 0]},
//                          {"t": 2, "rotation": [0, 0, 0]}],
//                "root":  [{"t": 0, "position": [0, 1, 0]}, {"t": 1, "position": [0, 0.97, 0]}]}},
//     {"name": "zoom", "length": 0.5, "fields": {"Camera.fieldOfView": [{"t": 0, "value": 60},
//                                                                     {"t": 0.5, "value": 40}]}},
//     {"name": "dance_1", "length": 3.5}]}
// "wrap" is "once" (the default), "loop", "pingPong" or "clampForever". "bones" is optional: each bone
// (an object named so below the player's object) has keys with a time "t" in [0, length], rising, and a
// local "position" and/or a local "rotation" (Euler degrees, as in scene files). "fields" is optional
// too: number fields of components on the player's own object, keyed the same way with a "value".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Status.h"
#include "platform/scene/FieldJson.h"

namespace stin {

class ClipLibrary {
public:
    std::string name;
    std::string file;
    std::vector<AnimationClip> clips;

    const AnimationClip* find(std::string_view clip) const;

    // The library of that name, read once per run; null, with one error line naming the file and the
    // JSON path of the fault, when it is missing or broken (reported once, not at every use).
    static std::shared_ptr<const ClipLibrary> load(std::string_view name);
    // The next load of each library reads it again (from the disk cache or its file).
    static void clearCache();
    // A document already read; faults name `file` and the JSON path.
    static Status parse(const Json& doc, const std::string& file, ClipLibrary& out);

private:
    static Status read(ClipLibrary& out);
};

// "once", "loop", "pingPong", "clampForever"; false for anything else.
bool wrapModeFromName(std::string_view name, WrapMode& out);

}  // namespace stin
