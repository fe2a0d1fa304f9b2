/*
 * Reads a scripted run from JSON and checks it before anything is played, leaving the events in
 * time order. The first fault ends the parse: the nested helpers throw Invalid through fail, and
 * Scenario::parse turns that into a Status. Whether the scene exists is a separate question,
 * answered by findScene.
 */
#include "platform/app/Scenario.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>

#include "platform/app/PlayerSettings.h"
#include "platform/core/Quote.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/JsonNumber.h"
#include "platform/scene/SceneManager.h"

namespace stin {

namespace {

// Carries the finished message from Parser::fail to Scenario::parse, which is the one place that
// catches it.
struct Invalid {
    std::string message;
};

class Parser {
public:
    explicit Parser(std::string file) : m_file(std::move(file)) {}

    // Never returns, so the code after a failed check can rely on the value it tested.
    [[noreturn]] void fail(const std::string& path, const std::string& message) const {
        throw Invalid{m_file + ": " + path + ": " + message};
    }

    Scenario parse(const Json& j) {
        Scenario s;
        s.file = m_file;
        if (!j.is_object()) fail("/", "expected an object");
        // Unknown names are refused before anything is read, so a misspelled optional key is a
        // fault and does not silently leave its default.
        knownKeys(j, "", {"scene", "seed", "frame_dt", "seconds", "store", "settings", "input", "watch", "sample_every"});
        if (!j.contains("scene") || !j["scene"].is_string()) fail("/scene", "expected a scene name or path");
        s.scene = j["scene"].get<std::string>();
        if (j.contains("seed")) {
            // Written by a file it is unsigned; set in code (--seed) it may be a signed integer.
            const Json& seed = j["seed"];
            // A signed value is tested for its sign first, since -1 would turn into a huge
            // unsigned seed.
            if (seed.is_number_unsigned()) s.seed = seed.get<std::uint64_t>();
            else if (seed.is_number_integer() && seed.get<std::int64_t>() >= 0) s.seed = seed.get<std::uint64_t>();
            else fail("/seed", "expected a whole number of 0 or more");
        }
        if (j.contains("frame_dt")) {
            const double cap = Time::maximumDeltaTime;
            const Json& dt = j["frame_dt"];
            // The type is tested first because get<double>() on a string throws an exception that
            // Scenario::parse does not catch. Written as !(x > 0), the test also refuses a NaN set
            // in code.
            if (!dt.is_number() || !(dt.get<double>() > 0) || dt.get<double>() > cap)
                fail("/frame_dt", "expected a number above 0 and at most " + number(cap) +
                                      " (the longest frame the engine steps in full)");
            s.frameDt = dt.get<double>();
        }
        if (j.contains("seconds")) {
            const Json& sec = j["seconds"];
            if (!sec.is_number() || !(sec.get<double>() >= 0)) fail("/seconds", "expected a number of 0 or more");
            s.seconds = sec.get<double>();
        }
        // Seconds 0 loads the scene and plays no frame; any other length plays one frame at least.
        if (s.seconds > 0 && s.frameDt > s.seconds)
            fail("/frame_dt", "longer than the run's " + number(s.seconds) + " seconds: no frame would be played");
        // Half a frame of slack, as frames() rounds to the nearest: a ratio pushed just over the
        // limit by floating-point division still counts as the limit. Compared as doubles, so an
        // enormous length is refused before frames() turns it into an integer.
        if (s.seconds / s.frameDt > static_cast<double>(kMaxScenarioFrames) + 0.5)
            fail("/seconds", number(s.seconds) + " s at " + number(s.frameDt) + " s a frame is more than the " +
                                 std::to_string(kMaxScenarioFrames) + " frames a run may play");
        if (j.contains("sample_every")) {
            std::optional<std::int64_t> every = jsonInteger(j["sample_every"], 1, INT32_MAX);
            if (!every) fail("/sample_every", "expected a whole number from 1 to 2147483647");
            s.sampleEvery = static_cast<int>(*every);
        }
        if (j.contains("store")) s.store = store(j["store"]);
        if (j.contains("settings")) {
            std::vector<std::string> faults;
            // Merged into settings that are thrown away, only to collect the faults; the scenario
            // keeps the JSON itself, so entries it leaves out stay left out.
            PlayerSettings().merge(j["settings"], faults);
            if (!faults.empty()) {
                // "/graphics/vsync: expected true or false" inside the scenario's "settings".
                const std::string& f = faults.front();
                const std::size_t colon = f.find(": ");
                const std::string path = f.substr(0, colon);
                // A fault of the whole object has the path "/", which is dropped so that the
                // message names "/settings" and not "/settings/".
                fail("/settings" + (path == "/" ? "" : path), f.substr(colon + 2));
            }
            s.settings = j["settings"];
        }
        if (j.contains("watch")) {
            if (!j["watch"].is_array()) fail("/watch", "expected an array of paths");
            for (std::size_t i = 0; i < j["watch"].size(); ++i)
                s.watch.push_back(path(j["watch"][i], "/watch/" + std::to_string(i), WatchPath::Target::Field));
        }
        if (j.contains("input")) {
            if (!j["input"].is_array()) fail("/input", "expected an array of events");
            for (std::size_t i = 0; i < j["input"].size(); ++i)
                s.events.push_back(event(j["input"][i], "/input/" + std::to_string(i)));
            // Stable, so events with the same time keep their order in the file, such as a key's
            // press and release both at 1.0. Sorted after parsing, so a path like "/input/3" still
            // names the event's place in the file.
            std::stable_sort(s.events.begin(), s.events.end(), [](const ScenarioEvent& a, const ScenarioEvent& b) { return a.t < b.t; });
        }
        return s;
    }

private:
    // %g keeps messages short: 0.1 prints as "0.1", where std::to_string would give "0.100000".
    static std::string number(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }

    void knownKeys(const Json& j, const std::string& p, std::initializer_list<std::string_view> keys) const {
        if (const std::string* k = unknownKey(j, keys)) fail(p + "/" + jsonPointerToken(*k), "unknown key");
    }

    // Each value is an object with one member that names its type, such as {"float": 0.5}, since a
    // bare 1 could not tell an int from a float. The checked JSON is returned unchanged.
    Json store(const Json& st) const {
        if (!st.is_object()) fail("/store", "expected an object of keys");
        for (auto it = st.begin(); it != st.end(); ++it) {
            std::string p = "/store/" + jsonPointerToken(it.key());
            const Json& v = it.value();
            // Exactly one member, so v.begin() below is valid and no second type is passed over.
            if (!v.is_object() || v.size() != 1) fail(p, "expected {\"int\": n}, {\"float\": x} or {\"string\": s}");
            const std::string& type = v.begin().key();
            const Json& x = v.begin().value();
            if (type == "int" && !jsonInt(x)) fail(p + "/int", "expected a whole number from -2147483648 to 2147483647");
            if (type == "float" && !jsonFloat(x)) fail(p + "/float", "expected a number no larger than 3.4e38 either way");
            if (type == "string" && !x.is_string()) fail(p + "/string", "expected a string");
            if (type != "int" && type != "float" && type != "string")
                fail(p + "/" + jsonPointerToken(type), "expected {\"int\": n}, {\"float\": x} or {\"string\": s}");
        }
        return st;
    }

    // Turns a refusal by WatchPath::parse into a fault at `p`; `target` says whether the path must
    // name a field or an operation.
    WatchPath path(const Json& v, const std::string& p, WatchPath::Target target) const {
        if (!v.is_string()) fail(p, "expected a path string");
        WatchPath w;
        if (Status s = WatchPath::parse(v.get<std::string>(), target, w); !s) fail(p, s.message);
        return w;
    }

    std::string name(const Json& e, const char* key, const std::string& p) const {
        if (!e.contains(key) || !e[key].is_string()) fail(p + "/" + key, "expected a name");
        return e[key].get<std::string>();
    }

    // Only checks the value; it stays in the event's `body`.
    void down(const Json& e, const std::string& p) const {
        if (!e.contains("down") || !e["down"].is_boolean()) fail(p + "/down", "expected true or false");
    }

    // Checks one event by its kind and keeps its JSON whole in `body`. Only "call" and "set" also
    // get a parsed `target`; the other kinds have just their names and values checked here. `p` is
    // kept as the event's path, so that it can still be named after sorting.
    ScenarioEvent event(const Json& e, const std::string& p) const {
        if (!e.is_object()) fail(p, "expected an event object");
        ScenarioEvent ev;
        ev.path = p;
        ev.body = e;
        if (!e.contains("t") || !e["t"].is_number() || !(e["t"].get<double>() >= 0))
            fail(p + "/t", "expected the event's time in seconds");
        ev.t = e["t"].get<double>();
        static const char* kinds[] = {"key", "button", "touch", "pad", "pointer", "click", "call", "set"};
        // Goes through all the kinds without stopping at the first, so an event with both "key"
        // and "click" is refused and neither wins by its place in the list.
        for (const char* k : kinds)
            if (e.contains(k)) {
                if (!ev.kind.empty()) fail(p, "an event has one of key, button, touch, pad, pointer, click, call or set");
                ev.kind = k;
            }
        if (ev.kind.empty()) fail(p, "an event needs one of key, button, touch, pad, pointer, click, call or set");
        if (ev.kind == "key") {
            knownKeys(e, p, {"t", "key", "down"});
            std::string k = name(e, "key", p);
            if (!keyFromName(k)) fail(p + "/key", "no key named " + quote(k));
            down(e, p);
        } else if (ev.kind == "button") {
            knownKeys(e, p, {"t", "button", "down"});
            std::string b = name(e, "button", p);
            if (!Input::isButtonName(b)) fail(p + "/button", "no button named " + quote(b) + " (Jump, Fire1, Fire2)");
            down(e, p);
        } else if (ev.kind == "touch") {
            knownKeys(e, p, {"t", "touch", "down"});
            std::string b = name(e, "touch", p);
            // The names are matched exactly, including case, against the buttons TouchControls
            // lists.
            if (std::ranges::find(TouchControls::kButtons, b) == std::end(TouchControls::kButtons))
                fail(p + "/touch", "no touch button named " + quote(b) + " (Up, Down, Left, Right, Attack, weaponShuriken)");
            down(e, p);
        } else if (ev.kind == "pad") {
            knownKeys(e, p, {"t", "pad", "x", "y"});
            if (std::string pad = name(e, "pad", p); pad != TouchControls::kLookPad)
                fail(p + "/pad", "no pad named " + quote(pad) + " (" + TouchControls::kLookPad + ")");
            // Both axes are required, so an event cannot move one and leave the other unsaid.
            for (const char* axis : {"x", "y"})
                if (!e.contains(axis) || !jsonFloat(e[axis])) fail(p + "/" + axis, "expected a number");
        } else if (ev.kind == "pointer") {
            // A press ("down" true), its lift ("down" false) or, without "down", its motion.
            knownKeys(e, p, {"t", "pointer", "down"});
            const Json& at = e["pointer"];
            if (!at.is_array() || at.size() != 2 || !jsonFloat(at[0]) || !jsonFloat(at[1]))
                fail(p + "/pointer", "expected [x, y] in screen pixels from the top-left corner");
            if (e.contains("down")) down(e, p);
        } else if (ev.kind == "click") {
            knownKeys(e, p, {"t", "click", "value"});
            // Called for its check alone; the name is not needed here.
            name(e, "click", p);
            if (e.contains("value") && !jsonFloat(e["value"])) fail(p + "/value", "expected a number");
        } else if (ev.kind == "call") {
            knownKeys(e, p, {"t", "call", "arg"});
            ev.target = path(e["call"], p + "/call", WatchPath::Target::Operation);
            if (e.contains("arg")) {
                const Json& a = e["arg"];
                // Whole numbers are held to 32 bits and do not fall back to float: 3000000000 is
                // refused although a float could hold its size. Numbers with a fraction go through
                // jsonFloat.
                const bool ok = a.is_null() || a.is_boolean() || a.is_string() ||
                                (a.is_number_integer() ? jsonInt(a).has_value() : jsonFloat(a).has_value());
                if (!ok) fail(p + "/arg", "expected a whole number that fits 32 bits, a number, a string, true or false");
            }
        } else {
            // Only "set" is left for this branch; a kind added to `kinds` needs its own branch
            // above, or it would be checked as a "set".
            knownKeys(e, p, {"t", "set", "value"});
            ev.target = path(e["set"], p + "/set", WatchPath::Target::Field);
            if (!e.contains("value")) fail(p + "/value", "expected the value to set");
            // Checked against the target field now, so a value of the wrong type is a fault of the
            // file and does not wait for the event's time.
            if (Status s = ev.target.checkValue(e["value"]); !s) fail(p + "/value", s.message);
        }
        return ev;
    }

    std::string m_file;
};

}  // namespace

// Rounded, not cut: 0.3 / 0.1 in doubles is just under 3 and would otherwise lose a frame.
long Scenario::frames() const { return std::lround(seconds / frameDt); }

// Puts the file and "/scene" before the reason, in the form the parser's own faults have.
Status Scenario::findScene() const {
    Status found = SceneManager::findScene(scene);
    return found ? found : Status::fail(file + ": /scene: " + found.message);
}

Status Scenario::parse(const Json& j, const std::string& file, Scenario& out) {
    try {
        // `out` is assigned only once the whole parse has succeeded, so a fault leaves it as it
        // was.
        out = Parser(file).parse(j);
    } catch (const Invalid& e) {
        return Status::fail(e.message);
    }
    return Status::success();
}

}  // namespace stin
