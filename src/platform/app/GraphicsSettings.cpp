/*
 * Reads and checks the optional "graphics" block, naming the file and the JSON path of the first
 * fault. A missing file or block is a success that leaves the caller's values alone.
 */
#include "platform/app/GraphicsSettings.h"

#include <filesystem>

#include "platform/scene/Content.h"
#include "platform/scene/JsonNumber.h"
#include "platform/scene/SceneLoader.h"

namespace stin {

Status GraphicsSettings::read(GraphicsSettings& out) {
    const std::string file = Content::path("settings.json");
    std::error_code error;
    // If the check itself fails, reading goes on so that the failure is reported and not taken for
    // a missing file.
    if (!std::filesystem::exists(file, error) && !error) return Status::success();
    Json doc;
    if (Status s = SceneLoader::readJson(file, doc); !s) return s;
    auto fault = [&](const std::string& path, const char* message) { return Status::fail(file + ": " + path + ": " + message); };
    if (!doc.is_object()) return fault("/", "expected an object");
    if (!doc.contains("graphics")) return Status::success();
    const Json& g = doc["graphics"];
    if (!g.is_object()) return fault("/graphics", "expected an object");
    if (const std::string* k = unknownKey(g, {"vsync", "max_fps"})) return fault("/graphics/" + jsonPointerToken(*k), "unknown key");
    GraphicsSettings read;
    if (g.contains("vsync")) {
        if (!g["vsync"].is_boolean()) return fault("/graphics/vsync", "expected true or false");
        read.vsync = g["vsync"].get<bool>();
    }
    if (g.contains("max_fps")) {
        // The upper bound makes the cast to int below lossless.
        const std::optional<std::int64_t> fps = jsonInteger(g["max_fps"], 0, INT32_MAX);
        if (!fps) return fault("/graphics/max_fps", "expected a whole number of frames a second, 0 (no cap) or more");
        read.maxFps = static_cast<int>(*fps);
    }
    // Assigned only once everything has passed, so a fault leaves the caller's values whole. A key
    // left out gets its default, not the caller's earlier value.
    out = read;
    return Status::success();
}

}  // namespace stin
