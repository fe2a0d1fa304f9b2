/*
 * Turns settings JSON into PlayerSettings and back. merge is the one reader: it lays each valid
 * entry over the value already there and lists a fault for the others, so readDefaults can refuse
 * a file for one fault while load warns and keeps the rest. save writes what toJson gives through
 * a temporary file, and applyTo hands the input part to Input.
 */
#include "platform/app/PlayerSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/UserFolders.h"
#include "platform/input/Input.h"
#include "platform/scene/Content.h"
#include "platform/scene/JsonNumber.h"
#include "platform/scene/SceneLoader.h"

namespace stin {

namespace fs = std::filesystem;

std::string PlayerSettings::playerFile() {
    return (fs::path(UserFolders::of("XDG_CONFIG_HOME", ".config")) / "settings.json").string();
}

namespace {

// Checks entries one at a time and appends to the fault list of merge's caller. A faulty entry
// leaves its output as it was. The form "path: what" matters: the scenario parser splits a fault
// at its first ": ".
struct Reader {
    std::vector<std::string>& faults;
    void fault(const std::string& path, const std::string& what) { faults.push_back(path + ": " + what); }

    // The members of `j` at `path` that are an object; unknown names are faults.
    const Json* section(const Json& parent, const char* name, const std::string& path,
                        std::initializer_list<std::string_view> known) {
        // A section left out is no fault; the caller skips it on null.
        if (!parent.contains(name)) return nullptr;
        const Json& j = parent[name];
        if (!j.is_object()) {
            fault(path, "expected an object");
            return nullptr;
        }
        // An empty `known` turns this check off, as for "keys" and "pad", whose names bindings()
        // checks against the slots. An unknown name does not stop the section from being read.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (known.size() && std::find(known.begin(), known.end(), it.key()) == known.end())
                fault(path + "/" + jsonPointerToken(it.key()), "unknown key");
        return &j;
    }
    void flag(const Json& j, const char* name, const std::string& path, bool& out) {
        if (!j.contains(name)) return;
        if (j[name].is_boolean()) out = j[name].get<bool>();
        else fault(path + "/" + name, "expected true or false");
    }
    void number(const Json& j, const char* name, const std::string& path, float lo, float hi, float& out) {
        if (!j.contains(name)) return;
        const std::optional<float> v = jsonFloat(j[name]);
        // A value out of range is refused, not clamped: opacity 0.05 keeps the earlier value. In
        // the message, std::to_string gives "0.100000" for 0.1, and the first three characters are
        // enough for limits with one digit before the point.
        if (v && *v >= lo && *v <= hi) out = *v;
        else fault(path + "/" + name, "expected a number from " + std::to_string(lo).substr(0, 3) + " to " +
                                          std::to_string(hi).substr(0, 3));
    }

    // Bindings in the file's order of names; a key the file gave another action already is refused, so
    // one bad entry never takes a good one's key.
    template <typename Slots, typename Parse, typename Bind>
    void bindings(const Json& j, const std::string& path, const Slots& slots, Parse parse, Bind bind, const char* what) {
        // Holds only names accepted from this section, not keys the earlier bindings use. If
        // "Climb" is met first with "E" and "Jump" then asks for "E", "Climb" keeps it and "Jump"
        // is a fault.
        std::set<std::string> claimed;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string at = path + "/" + jsonPointerToken(it.key());
            bool known = false;
            for (const auto& s : slots) known |= s.name == it.key();
            if (!known) {
                fault(at, "unknown action");
                continue;
            }
            // A value that is not a string becomes nullopt too, so it gets the same fault as an
            // unknown name.
            const auto value = it.value().is_string() ? parse(it.value().template get<std::string>()) : std::nullopt;
            if (!value) {
                fault(at, std::string("expected ") + what);
                continue;
            }
            const std::string name = it.value().template get<std::string>();
            if (!claimed.insert(name).second) {
                fault(at, name + " is bound to another action already");
                continue;
            }
            bind(it.key(), *value);
        }
    }
};

}  // namespace

// Changes these settings in place, so after faults they are a mix of new and earlier values; a
// caller that wants all or nothing must merge into a copy, as readDefaults does.
void PlayerSettings::merge(const Json& doc, std::vector<std::string>& faults) {
    Reader r{faults};
    if (!doc.is_object()) {
        r.fault("/", "expected an object");
        return;
    }
    if (const Json* c = r.section(doc, "controls", "/controls", {"keys", "pad", "invert_y"})) {
        if (const Json* keys = r.section(*c, "keys", "/controls/keys", {}))
            r.bindings(*keys, "/controls/keys", KeyBindings::keySlots(), keyFromName,
                       [&](const std::string& slot, Key k) { bindings.bindKey(slot, k); }, "a key name such as \"E\" or \"Mouse0\"");
        if (const Json* pad = r.section(*c, "pad", "/controls/pad", {}))
            r.bindings(*pad, "/controls/pad", KeyBindings::padSlots(), KeyBindings::padFromName,
                       [&](const std::string& slot, PadButton b) { bindings.bindPad(slot, b); }, "a pad button such as \"South\"");
        r.flag(*c, "invert_y", "/controls", invertY);
    }
    if (const Json* g = r.section(doc, "graphics", "/graphics", {"fullscreen", "vsync", "max_fps"})) {
        r.flag(*g, "fullscreen", "/graphics", fullscreen);
        r.flag(*g, "vsync", "/graphics", vsync);
        if (g->contains("max_fps")) {
            const std::optional<std::int64_t> fps = jsonInteger((*g)["max_fps"], 0, 1000);
            if (fps) maxFps = static_cast<int>(*fps);
            else r.fault("/graphics/max_fps", "expected a whole number of frames a second, 0 (no cap) to 1000");
        }
    }
    if (const Json* t = r.section(doc, "touch", "/touch", {"size", "opacity"})) {
        r.number(*t, "size", "/touch", kMinTouchSize, kMaxTouchSize, touchSize);
        r.number(*t, "opacity", "/touch", kMinTouchOpacity, kMaxTouchOpacity, touchOpacity);
    }
}

// Writes every slot and value, not only those that differ from the defaults, so a saved file
// overrides later changes to the shipped defaults. The names and shape must match what merge
// accepts: a new setting needs an entry in both.
Json PlayerSettings::toJson() const {
    Json keys = Json::object(), pad = Json::object();
    for (const auto& s : KeyBindings::keySlots()) keys[std::string(s.name)] = std::string(keyName(*bindings.key(s.name)));
    for (const auto& s : KeyBindings::padSlots())
        pad[std::string(s.name)] = std::string(KeyBindings::padName(*bindings.pad(s.name)));
    return Json{{"controls", {{"keys", keys}, {"pad", pad}, {"invert_y", invertY}}},
                {"graphics", {{"fullscreen", fullscreen}, {"vsync", vsync}, {"max_fps", maxFps}}},
                {"touch", {{"size", touchSize}, {"opacity", touchOpacity}}}};
}

Status PlayerSettings::readDefaults(PlayerSettings& out) {
    const std::string file = Content::path("settings.json");
    std::error_code error;
    // exists() also returns false when the state of the file cannot be told, with `error` set.
    // That case goes on to the read and is not taken for a missing file.
    if (!fs::exists(file, error) && !error) return Status::success();
    Json doc;
    if (Status s = SceneLoader::readJson(file, doc); !s) return s;
    // Merged into a fresh object, so a failure leaves `out` untouched and a success replaces it
    // whole: entries the file lacks get the built-in values, not what `out` held.
    PlayerSettings read;
    std::vector<std::string> faults;
    read.merge(doc, faults);
    if (!faults.empty()) return Status::fail(file + ": " + faults.front());
    out = read;
    return Status::success();
}

PlayerSettings PlayerSettings::load(const std::string& file, const PlayerSettings& defaults) {
    PlayerSettings out = defaults;
    std::error_code error;
    if (!fs::exists(file, error) && !error) return out;
    Json doc;
    // A file that cannot be read as JSON loses all its entries, unlike one with single bad
    // entries, which merge below skips one by one.
    if (Status s = SceneLoader::readJson(file, doc); !s) {
        Log::warning(s.message + "; the default settings are used");
        return out;
    }
    std::vector<std::string> faults;
    out.merge(doc, faults);
    if (!faults.empty()) {
        std::string line = file + ": " + faults.front();
        // With three faults the line spells out the first and ends in "(and 2 more)".
        if (faults.size() > 1) line += " (and " + std::to_string(faults.size() - 1) + " more)";
        Log::warning(line + "; the defaults stand for those entries");
    }
    return out;
}

Status PlayerSettings::save(const std::string& file) const {
    const fs::path target(file);
    std::error_code error;
    // A bare file name has no parent path, and there is no folder to create.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
    if (error) return Status::fail(target.parent_path().string() + ": cannot create the folder: " + error.message());
    // In the same folder as the target, so the rename stays within one file system and can replace
    // the old file in one step.
    const fs::path temporary = target.string() + ".new";
    // On disk before it replaces the old file: a power loss after the rename must not leave an empty
    // file in place of the player's bindings.
    const std::string text = toJson().dump(2) + '\n';
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Status::fail(temporary.string() + ": cannot write the settings: " + std::strerror(errno));
    std::size_t done = 0;
    bool ok = true;
    // write() may take only part of the text, so the loop goes on from `done`; a call broken off
    // by a signal is repeated, and any other result of 0 or less ends it.
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    // Read before close() and the removal below, which can change errno.
    const std::string why = ok ? "" : std::strerror(errno);
    // close() stands first in the condition, so the descriptor is closed after a failed write as
    // well.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        fs::remove(temporary, error);
        return Status::fail(temporary.string() + ": cannot write the settings: " + why);
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return Status::fail(file + ": cannot replace the settings file");
    }
    // The rename itself is kept once the folder is.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    // A folder that cannot be opened is no failure: the new file is already in place.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Status::success();
}

// Hands on the bindings and invert-Y only; the display and touch values are not applied here.
void PlayerSettings::applyTo(Input& input) const {
    // A new binding lets go of what is held; a slider of the page moving the touch size must not.
    if (!(input.bindings() == bindings)) input.setBindings(bindings);
    input.setLookInverted(invertY);
}

}  // namespace stin
