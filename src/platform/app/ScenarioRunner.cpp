#include "platform/app/ScenarioRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <set>

#include "platform/app/Engine.h"
#include "platform/app/GameStart.h"
#include "platform/app/WatchPath.h"
#include "platform/core/Log.h"
#include "platform/core/Quote.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/JsonNumber.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/StoreJson.h"
#include "platform/store/StoreLock.h"
#include "platform/store/TemporaryStore.h"

namespace stin {

namespace {

struct Event {
    double t;
    std::string kind;
    Json body;
    std::string path;  // JSON path in the scenario, for messages
    WatchPath target;  // call and set
};

struct Scenario {
    std::string scene;
    std::uint64_t seed = 1;
    double frameDt = 1.0 / 60.0;
    double seconds = 10.0;
    Json store = Json::object();
    std::vector<Event> events;
    std::vector<WatchPath> watch;
    int sampleEvery = 1;
};

struct Invalid {
    std::string message;
};

class Parser {
public:
    explicit Parser(std::string file) : m_file(std::move(file)) {}

    [[noreturn]] void fail(const std::string& path, const std::string& message) const {
        throw Invalid{m_file + ": " + path + ": " + message};
    }

    Scenario parse(const Json& j) {
        Scenario s;
        if (!j.is_object()) fail("/", "expected an object");
        knownKeys(j, "", {"scene", "seed", "frame_dt", "seconds", "store", "input", "watch", "sample_every"});
        if (!j.contains("scene") || !j["scene"].is_string()) fail("/scene", "expected a scene name or path");
        s.scene = j["scene"].get<std::string>();
        if (j.contains("seed")) {
            // Written by a file it is unsigned; set in code (--seed) it may be a signed integer.
            const Json& seed = j["seed"];
            if (seed.is_number_unsigned()) s.seed = seed.get<std::uint64_t>();
            else if (seed.is_number_integer() && seed.get<std::int64_t>() >= 0) s.seed = seed.get<std::uint64_t>();
            else fail("/seed", "expected a whole number of 0 or more");
        }
        if (j.contains("frame_dt")) {
            const double cap = Time::maximumDeltaTime;
            const Json& dt = j["frame_dt"];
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
        if (s.seconds / s.frameDt > static_cast<double>(kMaxScenarioFrames) + 0.5)
            fail("/seconds", number(s.seconds) + " s at " + number(s.frameDt) + " s a frame is more than the " +
                                 std::to_string(kMaxScenarioFrames) + " frames a run may play");
        if (j.contains("sample_every")) {
            std::optional<std::int64_t> every = jsonInteger(j["sample_every"], 1, INT32_MAX);
            if (!every) fail("/sample_every", "expected a whole number from 1 to 2147483647");
            s.sampleEvery = static_cast<int>(*every);
        }
        if (j.contains("store")) s.store = store(j["store"]);
        if (j.contains("watch")) {
            if (!j["watch"].is_array()) fail("/watch", "expected an array of paths");
            for (std::size_t i = 0; i < j["watch"].size(); ++i)
                s.watch.push_back(path(j["watch"][i], "/watch/" + std::to_string(i), WatchPath::Target::Field));
        }
        if (j.contains("input")) {
            if (!j["input"].is_array()) fail("/input", "expected an array of events");
            for (std::size_t i = 0; i < j["input"].size(); ++i)
                s.events.push_back(event(j["input"][i], "/input/" + std::to_string(i)));
            std::stable_sort(s.events.begin(), s.events.end(), [](const Event& a, const Event& b) { return a.t < b.t; });
        }
        return s;
    }

private:
    static std::string number(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }

    void knownKeys(const Json& j, const std::string& p, std::initializer_list<std::string_view> keys) const {
        if (const std::string* k = unknownKey(j, keys)) fail(p + "/" + jsonPointerToken(*k), "unknown key");
    }

    Json store(const Json& st) const {
        if (!st.is_object()) fail("/store", "expected an object of keys");
        for (auto it = st.begin(); it != st.end(); ++it) {
            std::string p = "/store/" + jsonPointerToken(it.key());
            const Json& v = it.value();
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

    WatchPath path(const Json& v, const std::string& p, WatchPath::Target target) const {
        if (!v.is_string()) fail(p, "expected a path string");
        WatchPath w;
        std::string error;
        if (!WatchPath::parse(v.get<std::string>(), target, w, error)) fail(p, error);
        return w;
    }

    std::string name(const Json& e, const char* key, const std::string& p) const {
        if (!e.contains(key) || !e[key].is_string()) fail(p + "/" + key, "expected a name");
        return e[key].get<std::string>();
    }

    void down(const Json& e, const std::string& p) const {
        if (!e.contains("down") || !e["down"].is_boolean()) fail(p + "/down", "expected true or false");
    }

    Event event(const Json& e, const std::string& p) const {
        if (!e.is_object()) fail(p, "expected an event object");
        Event ev;
        ev.path = p;
        ev.body = e;
        if (!e.contains("t") || !e["t"].is_number() || !(e["t"].get<double>() >= 0))
            fail(p + "/t", "expected the event's time in seconds");
        ev.t = e["t"].get<double>();
        static const char* kinds[] = {"key", "button", "touch", "pad", "click", "call", "set"};
        for (const char* k : kinds)
            if (e.contains(k)) {
                if (!ev.kind.empty()) fail(p, "an event has one of key, button, touch, pad, click, call or set");
                ev.kind = k;
            }
        if (ev.kind.empty()) fail(p, "an event needs one of key, button, touch, pad, click, call or set");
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
            if (std::ranges::find(TouchControls::kButtons, b) == std::end(TouchControls::kButtons))
                fail(p + "/touch", "no touch button named " + quote(b) + " (Up, Down, Left, Right, Attack, weaponShuriken)");
            down(e, p);
        } else if (ev.kind == "pad") {
            knownKeys(e, p, {"t", "pad", "x", "y"});
            if (std::string pad = name(e, "pad", p); pad != TouchControls::kLookPad)
                fail(p + "/pad", "no pad named " + quote(pad) + " (" + TouchControls::kLookPad + ")");
            for (const char* axis : {"x", "y"})
                if (!e.contains(axis) || !jsonFloat(e[axis])) fail(p + "/" + axis, "expected a number");
        } else if (ev.kind == "click") {
            knownKeys(e, p, {"t", "click", "value"});
            name(e, "click", p);
            if (e.contains("value") && !jsonFloat(e["value"])) fail(p + "/value", "expected a number");
        } else if (ev.kind == "call") {
            knownKeys(e, p, {"t", "call", "arg"});
            ev.target = path(e["call"], p + "/call", WatchPath::Target::Operation);
            if (e.contains("arg")) {
                const Json& a = e["arg"];
                const bool ok = a.is_null() || a.is_boolean() || a.is_string() ||
                                (a.is_number_integer() ? jsonInt(a).has_value() : jsonFloat(a).has_value());
                if (!ok) fail(p + "/arg", "expected a whole number that fits 32 bits, a number, a string, true or false");
            }
        } else {
            knownKeys(e, p, {"t", "set", "value"});
            ev.target = path(e["set"], p + "/set", WatchPath::Target::Field);
            if (!e.contains("value")) fail(p + "/value", "expected the value to set");
            std::string error;
            if (!ev.target.checkValue(e["value"], error)) fail(p + "/value", error);
        }
        return ev;
    }

    std::string m_file;
};

Json timingJson(std::vector<double> ms) {
    if (ms.empty()) return Json{{"frames", 0}};
    std::sort(ms.begin(), ms.end());
    auto pct = [&](double p) {
        std::size_t i = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(ms.size()))) - 1;
        return ms[std::min(i, ms.size() - 1)];
    };
    return Json{{"frame_ms", {{"p50", pct(50)}, {"p90", pct(90)}, {"p99", pct(99)}, {"max", ms.back()}}}};
}

class Run {
public:
    Run(Scenario s, std::string file, std::string storePath)
        : m_s(std::move(s)), m_file(std::move(file)), m_storePath(std::move(storePath)) {}

    ScenarioResult go() {
        ScenarioResult out;
        Log::Capture capture;
        Random::seed(m_s.seed);
        StoreLock lock;
        if (!m_storePath.empty())
            if (Status s = lock.acquire(m_storePath); !s) {
                out.exitCode = 1;
                out.error = s.message;
                return out;
            }
        std::optional<TemporaryStore> temporary;
        if (m_storePath.empty()) temporary.emplace();
        Engine engine(EngineOptions{true, temporary ? temporary->path() : m_storePath});
        World& world = engine.world();
        // The scenario's presets go over what the game writes at start, as a player's own values would.
        GameStart::run();
        writeStoreJson(engine.store(), m_s.store);
        // A scene that cannot be found is the scenario's fault; a broken scene file names itself.
        Status loaded = SceneManager::findScene(m_s.scene);
        if (!loaded) loaded = Status::fail(m_file + ": /scene: " + loaded.message);
        else loaded = engine.scenes().loadNow(m_s.scene);
        if (!loaded) {
            out.exitCode = 2;
            out.error = loaded.message;
            return out;
        }
        const long frames = std::lround(m_s.seconds / m_s.frameDt);
        Json samples = Json::array();
        std::vector<double> costs;
        costs.reserve(static_cast<std::size_t>(frames));
        std::size_t next = 0;
        for (long f = 1; f <= frames && !world.quitRequested(); ++f) {
            // Events up to the end of this frame's interval are felt in this frame.
            const double until = static_cast<double>(f) * m_s.frameDt + 1e-9;
            while (next < m_s.events.size() && m_s.events[next].t <= until) apply(engine, m_s.events[next++]);
            auto t0 = std::chrono::steady_clock::now();
            world.frame(m_s.frameDt);
            auto t1 = std::chrono::steady_clock::now();
            costs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            if (f % m_s.sampleEvery == 0) {
                Json sample{{"frame", Time::frameCount}, {"time", Time::time}, {"scene", world.activeSceneName}};
                for (std::size_t i = 0; i < m_s.watch.size(); ++i) sample[m_s.watch[i].text()] = watched(world, i);
                samples.push_back(std::move(sample));
            }
        }
        world.flushSystems();
        Json final = Json::object();
        for (std::size_t i = 0; i < m_s.watch.size(); ++i) final[m_s.watch[i].text()] = watched(world, i);
        Json log = Json::array();
        for (const Log::Line& l : capture.lines())
            log.push_back(Json{{"frame", l.frame}, {"level", Log::levelName(l.level)}, {"text", l.text}});
        out.result = Json{{"scenario", m_file}, {"seed", m_s.seed}, {"frames", Time::frameCount}, {"samples", std::move(samples)},
                          {"final", std::move(final)},   {"log", std::move(log)},
                          {"store", storeToJson(engine.store())}, {"timing", timingJson(std::move(costs))}};
        return out;
    }

private:
    // A path whose object or component is not there reads null; the first time, the log says why.
    Json watched(const World& world, std::size_t i) {
        std::string missing;
        Json v = m_s.watch[i].read(world, &missing);
        if (!missing.empty() && m_reportedMissing.insert(i).second)
            Log::warning("scenario /watch/" + std::to_string(i) + ": " + missing + ", so " +
                         quote(m_s.watch[i].text()) + " reads null");
        return v;
    }

    void apply(Engine& engine, const Event& e) {
        const Json& b = e.body;
        std::string error;
        if (e.kind == "key") {
            engine.input().reportKey(*keyFromName(b["key"].get<std::string>()), b["down"].get<bool>());
        } else if (e.kind == "button") {
            engine.input().reportButton(b["button"].get<std::string>(), b["down"].get<bool>());
        } else if (e.kind == "call") {
            if (!e.target.call(engine.world(), b.value("arg", Json()), error))
                Log::error("scenario " + e.path + ": " + error);
        } else if (e.kind == "set") {
            if (!e.target.write(engine.world(), b["value"], error)) Log::error("scenario " + e.path + ": " + error);
        } else if (const Engine::ScenarioHandler* h = engine.scenarioHandler(e.kind)) {
            (*h)(b);
        } else {
            Log::error("scenario " + e.path + ": no engine module serves \"" + e.kind + "\" events");
        }
    }

    Scenario m_s;
    std::string m_file;
    std::string m_storePath;
    std::set<std::size_t> m_reportedMissing;
};

}  // namespace

ScenarioResult ScenarioRunner::run(const Json& scenario, const std::string& file, const std::string& storePath) {
    ScenarioResult out;
    Scenario s;
    try {
        s = Parser(file).parse(scenario);
    } catch (const Invalid& e) {
        out.exitCode = 2;
        out.error = e.message;
        return out;
    }
    return Run(std::move(s), file, storePath).go();
}

ScenarioResult ScenarioRunner::runFile(const std::string& file, const std::string& storePath) {
    Json j;
    if (Status st = SceneLoader::readJson(file, j); !st) {
        ScenarioResult out;
        out.exitCode = 2;
        out.error = st.message;
        return out;
    }
    return run(j, file, storePath);
}

}  // namespace stin
