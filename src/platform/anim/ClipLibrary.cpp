/*
 * Turns the JSON text of a clip library into AnimationClips and keeps one shared result for each
 * file. load looks in an in-process map first; on a miss it hands a library with its name and file
 * already set to read, which tries the disk cache and then parse. Parsing goes down from document
 * to clip to track to key, passing along the JSON path it stands at. The first fault throws a
 * ParseError, which parse catches and turns into a Status, so the helpers return only values that
 * passed their checks.
 */
#include "platform/anim/ClipLibrary.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/anim/ClipLibraryCache.h"
#include "platform/core/DiskCache.h"
#include "platform/core/Log.h"
#include "platform/core/Quote.h"
#include "platform/scene/Content.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/Resources.h"

namespace stin {

namespace {

// Thrown by fail and caught in ClipLibrary::parse. path is a JSON pointer such as /clips/0/length,
// empty for a fault of the document itself.
struct ParseError {
    std::string path;
    std::string message;
};

[[noreturn]] void fail(const std::string& path, const std::string& message) { throw ParseError{path, message}; }

// Callers test that j is an object first. Refusing unknown keys makes a misspelt optional key, say
// "warp" for "wrap", an error and not a silent default.
void checkKeys(const Json& j, const std::string& path, std::initializer_list<std::string_view> keys) {
    if (const std::string* k = unknownKey(j, keys)) fail(path + "/" + jsonPointerToken(*k), "unknown key");
}

Vector3 vec3(const Json& j, const std::string& path) {
    if (!j.is_array() || j.size() != 3) fail(path, "expected an array of 3 numbers");
    float a[3];
    for (std::size_t i = 0; i < 3; ++i) {
        if (!j[i].is_number()) fail(path + "/" + std::to_string(i), "expected a number");
        a[i] = j[i].get<float>();
    }
    return {a[0], a[1], a[2]};
}

BoneTrack parseBone(const std::string& bone, const Json& keys, float length, const std::string& path) {
    if (!keys.is_array() || keys.empty()) fail(path, "expected an array of keys");
    BoneTrack track;
    track.bone = bone;
    // Below any allowed time, so that a first key at 0 passes the rising test; a second key at the
    // same time does not.
    float last = -1.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Json& k = keys[i];
        const std::string at = path + "/" + std::to_string(i);
        if (!k.is_object()) fail(at, "expected a key {\"t\": seconds, \"position\" and/or \"rotation\"}");
        checkKeys(k, at, {"t", "position", "rotation"});
        if (!k.contains("t") || !k["t"].is_number()) fail(at + "/t", "expected the key's time in seconds");
        const float t = k["t"].get<float>();
        if (t < 0.0f || t > length) fail(at + "/t", "the time lies outside the clip (0 to its length)");
        if (t <= last) fail(at + "/t", "keys must be in rising order of time");
        last = t;
        if (!k.contains("position") && !k.contains("rotation")) fail(at, "expected \"position\" or \"rotation\"");
        // Each channel has a list of its own: keys at 0 with a position and at 1 with both give
        // two positions and one rotation. As each key must have a channel, a finished track has at
        // least one that is not empty.
        if (k.contains("position")) track.positions.push_back({t, vec3(k["position"], at + "/position")});
        if (k.contains("rotation"))
            track.rotations.push_back({t, Quaternion::euler(vec3(k["rotation"], at + "/rotation"))});
    }
    return track;
}

// "Component.field": the keys of a number field of a component on the player's own object.
FieldTrack parseField(const std::string& name, const Json& keys, float length, const std::string& path) {
    const std::size_t dot = name.find('.');
    // Exactly one dot with text on both sides: "Camera.fieldOfView" splits at 6, while ".x", "x.",
    // "a.b.c" and "x" are refused.
    if (dot == 0 || dot == std::string::npos || dot + 1 == name.size() || name.find('.', dot + 1) != std::string::npos)
        fail(path, "expected a component and its field, as in \"Camera.fieldOfView\"");
    if (!keys.is_array() || keys.empty()) fail(path, "expected an array of keys");
    FieldTrack track{name.substr(0, dot), name.substr(dot + 1), {}};
    float last = -1.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Json& k = keys[i];
        const std::string at = path + "/" + std::to_string(i);
        if (!k.is_object()) fail(at, "expected a key {\"t\": seconds, \"value\": number}");
        checkKeys(k, at, {"t", "value"});
        if (!k.contains("t") || !k["t"].is_number()) fail(at + "/t", "expected the key's time in seconds");
        const float t = k["t"].get<float>();
        if (t < 0.0f || t > length) fail(at + "/t", "the time lies outside the clip (0 to its length)");
        if (t <= last) fail(at + "/t", "keys must be in rising order of time");
        last = t;
        if (!k.contains("value") || !k["value"].is_number()) fail(at + "/value", "expected a number");
        track.keys.push_back({t, k["value"].get<float>()});
    }
    return track;
}

AnimationClip parseClip(const Json& j, const std::string& path) {
    if (!j.is_object()) fail(path, "expected a clip object");
    checkKeys(j, path, {"name", "length", "wrap", "bones", "fields"});
    AnimationClip clip;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        fail(path + "/name", "expected the clip's name");
    clip.name = j["name"].get<std::string>();
    if (!j.contains("length") || !j["length"].is_number() || j["length"].get<float>() < 0.0f)
        fail(path + "/length", "expected the clip's length in seconds (0 or more)");
    // Read before the tracks, whose key times are checked against it. With a length of 0 a track
    // can hold just one key, at time 0.
    clip.length = j["length"].get<float>();
    if (j.contains("wrap")) {
        const Json& w = j["wrap"];
        if (!w.is_string() || !wrapModeFromName(w.get<std::string>(), clip.wrapMode))
            fail(path + "/wrap", "expected \"once\", \"loop\", \"pingPong\" or \"clampForever\"");
    }
    if (j.contains("bones")) {
        const Json& bones = j["bones"];
        if (!bones.is_object()) fail(path + "/bones", "expected an object of bone names");
        for (auto it = bones.begin(); it != bones.end(); ++it)
            clip.bones.push_back(parseBone(it.key(), it.value(), clip.length, path + "/bones/" + jsonPointerToken(it.key())));
    }
    if (j.contains("fields")) {
        const Json& fields = j["fields"];
        if (!fields.is_object()) fail(path + "/fields", "expected an object of component fields");
        for (auto it = fields.begin(); it != fields.end(); ++it)
            clip.fields.push_back(
                parseField(it.key(), it.value(), clip.length, path + "/fields/" + jsonPointerToken(it.key())));
    }
    return clip;
}

}  // namespace

// Leaves out as it was when the name is unknown. WrapMode::Default has no name here, so a file
// cannot ask for it.
bool wrapModeFromName(std::string_view name, WrapMode& out) {
    static const std::pair<const char*, WrapMode> names[] = {
        {"once", WrapMode::Once}, {"loop", WrapMode::Loop}, {"pingPong", WrapMode::PingPong},
        {"clampForever", WrapMode::ClampForever}};
    for (const auto& [n, mode] : names)
        if (name == n) {
            out = mode;
            return true;
        }
    return false;
}

const AnimationClip* ClipLibrary::find(std::string_view clip) const {
    for (const AnimationClip& c : clips)
        if (c.name == clip) return &c;
    return nullptr;
}

// file may be out.file itself, as read passes it, so out.file must not be cleared before the error
// text is built.
Status ClipLibrary::parse(const Json& doc, const std::string& file, ClipLibrary& out) {
    try {
        if (!doc.is_object()) fail("", "expected an object with \"clips\"");
        checkKeys(doc, "", {"clips"});
        if (!doc.contains("clips") || !doc["clips"].is_array()) fail("/clips", "expected an array of clips");
        const Json& clips = doc["clips"];
        out.clips.clear();
        out.clips.reserve(clips.size());
        for (std::size_t i = 0; i < clips.size(); ++i) {
            const std::string path = "/clips/" + std::to_string(i);
            AnimationClip clip = parseClip(clips[i], path);
            // The new clip is not in the list yet, so a match is an earlier one. Names have to be
            // unique because find returns the first match.
            if (out.find(clip.name)) fail(path + "/name", "the clip \"" + clip.name + "\" is named twice");
            out.clips.push_back(std::move(clip));
        }
    } catch (const ParseError& e) {
        // Clips parsed before the fault are dropped, so no half library is left. The message reads
        // like FILE: /clips/2/bones/spine/1/t: keys must be in rising order of time.
        out.clips.clear();
        return Status::fail(file + ": " + (e.path.empty() ? "/" : e.path) + ": " + e.message);
    }
    out.file = file;
    return Status::success();
}

// The library from the disk cache when it holds one made from the same text, else parsed (and kept
// there for the next run).
Status ClipLibrary::read(ClipLibrary& out) {
    // out must arrive with name and file set: the name makes the cache entry, the file gives the
    // text.
    std::string text;
    if (Status s = readJsonText(out.file, text); !s) return s;
    const std::string entry = "clips-" + out.name, what = "Clip library " + quote(out.name);
    // The text is read even when the cache has an entry, because the key is made from it; an
    // edited file then asks under a new key.
    const std::uint64_t key = clipCacheKey(text);
    std::vector<unsigned char> payload;
    if (DiskCache::read(entry, key, what, payload)) {
        if (readClipCachePayload(payload, out)) return Status::success();
        Log::warning(what + ": the cached copy in " + quote(DiskCache::fileOf(entry)) + " does not hold a whole library; read again");
    }
    Json doc;
    Status s = parseJsonText(text, out.file, doc);
    if (s) s = parse(doc, out.file, out);
    // Written only after a good parse, so a broken file adds nothing to the disk cache.
    if (s) DiskCache::write(entry, key, clipCachePayload(out));
    return s;
}

namespace {
// By file, so that a test's own content folder never sees another's libraries; failures are kept too,
// so that a broken file is reported once. A file changed on disk is seen by the next run.
std::map<std::string, std::shared_ptr<const ClipLibrary>, std::less<>>& loaded() {
    static std::map<std::string, std::shared_ptr<const ClipLibrary>, std::less<>> libraries;
    return libraries;
}
}  // namespace

// Libraries still held through a shared_ptr, as by a ClipMixer, live on; only the map lets go of
// them.
void ClipLibrary::clearCache() { loaded().clear(); }

std::shared_ptr<const ClipLibrary> ClipLibrary::load(std::string_view name) {
    auto& cache = loaded();
    const std::string key = Content::path("clips/" + std::string(name) + ".json");
    // The stored pointer may be null: a remembered failure, returned without another log line.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto library = std::make_shared<ClipLibrary>();
    library->name = std::string(name);
    Status s = Resources::fileOf("clips", name, library->file);
    if (s) s = read(*library);
    if (!s) {
        Log::error("Clip library: " + s.message);
        library.reset();
    }
    cache.emplace(key, library);
    return library;
}

}  // namespace stin
