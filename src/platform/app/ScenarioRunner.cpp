#include "platform/app/ScenarioRunner.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "platform/app/Engine.h"
#include "platform/app/GameStart.h"
#include "platform/app/WatchPath.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/StoreJson.h"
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
        static const char* keys[] = {"scene", "seed", "frame_dt", "seconds", "store", "input", "watch", "sample_every"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::none_of(std::begin(keys), std::end(keys), [&](const char* k) { return it.key() == k; }))
                fail("/" + it.key(), "unknown key");
        if (!j.contains("scene") || !j["scene"].is_string()) fail("/scene", "expected a scene name or path");
        s.scene = j["scene"].get<std::string>();
        if (j.contains("seed")) {
            if (!j["seed"].is_number_unsigned()) fail("/seed", "expected a whole number of 0 or more");
            s.seed = j["seed"].get<std::uint64_t>();
        }
        if (j.contains("frame_dt")) s.frameDt = positive(j["frame_dt"], "/frame_dt", false);
        if (j.contains("seconds")) s.seconds = positive(j["seconds"], "/seconds", true);
        if (j.contains("sample_every")) {
            if (!j["sample_every"].is_number_integer() || j["sample_every"].get<int>() < 1)
                fail("/sample_every", "expected a whole number of 1 or more");
            s.sampleEvery = j["sample_every"].get<int>();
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
    double positive(const Json& v, const std::string& p, bool zeroOk) const {
        if (!v.is_number() || v.get<double>() < 0 || (!zeroOk && v.get<double>() == 0))
            fail(p, zeroOk ? "expected a number of 0 or more" : "expected a number above 0");
        return v.get<double>();
    }

    Json store(const Json& st) const {
        if (!st.is_object()) fail("/store", "expected an object of keys");
        for (auto it = st.begin(); it != st.end(); ++it) {
            std::string p = "/store/" + it.key();
            const Json& v = it.value();
            if (!v.is_object() || v.size() != 1) fail(p, "expected {\"int\": n}, {\"float\": x} or {\"string\": s}");
            const std::string& type = v.begin().key();
            const Json& x = v.begin().value();
            bool ok = (type == "int" && x.is_number_integer() && x.get<std::int64_t>() >= INT32_MIN &&
                       x.get<std::int64_t>() <= INT32_MAX) ||
                      (type == "float" && x.is_number() && std::abs(x.get<double>()) <= FLT_MAX) ||
                      (type == "string" && x.is_string());
            if (!ok) fail(p + "/" + type, "expected {\"int\": n}, {\"float\": x} or {\"string\": s}");
        }
        return st;
    }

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

    bool down(const Json& e, const std::string& p) const {
        if (!e.contains("down") || !e["down"].is_boolean()) fail(p + "/down", "expected true or false");
        return e["down"].get<bool>();
    }

    Event event(const Json& e, const std::string& p) const {
        if (!e.is_object()) fail(p, "expected an event object");
        Event ev;
        ev.path = p;
        ev.body = e;
        if (!e.contains("t") || !e["t"].is_number() || e["t"].get<double>() < 0)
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
            std::string k = name(e, "key", p);
            if (!keyFromName(k)) fail(p + "/key", "no key named \"" + k + "\"");
            down(e, p);
        } else if (ev.kind == "button") {
            std::string b = name(e, "button", p);
            if (!Input::isButtonName(b)) fail(p + "/button", "no button named \"" + b + "\" (Jump, Fire1, Fire2)");
            down(e, p);
        } else if (ev.kind == "touch") {
            name(e, "touch", p);
            down(e, p);
        } else if (ev.kind == "pad") {
            name(e, "pad", p);
            for (const char* axis : {"x", "y"})
                if (!e.contains(axis) || !e[axis].is_number()) fail(p + "/" + axis, "expected a number");
        } else if (ev.kind == "click") {
            name(e, "click", p);
        } else if (ev.kind == "call") {
            ev.target = path(e["call"], p + "/call", WatchPath::Target::Operation);
        } else {
            ev.target = path(e["set"], p + "/set", WatchPath::Target::Field);
            if (!e.contains("value")) fail(p + "/value", "expected the value to set");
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
        std::optional<TemporaryStore> temporary;
        if (m_storePath.empty()) temporary.emplace();
        Engine engine(EngineOptions{true, temporary ? temporary->path() : m_storePath});
        World& world = engine.world();
        // The scenario's presets go over what the game writes at start, as a player's own values would.
        GameStart::run();
        writeStoreJson(engine.store(), m_s.store);
        Status loaded = engine.scenes().loadNow(m_s.scene);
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
                for (const WatchPath& w : m_s.watch) sample[w.text()] = w.read(world);
                samples.push_back(std::move(sample));
            }
        }
        world.flushSystems();
        Json final = Json::object();
        for (const WatchPath& w : m_s.watch) final[w.text()] = w.read(world);
        Json log = Json::array();
        for (const Log::Line& l : capture.lines())
            log.push_back(Json{{"frame", l.frame}, {"level", Log::levelName(l.level)}, {"text", l.text}});
        out.result = Json{{"scenario", m_file}, {"frames", Time::frameCount}, {"samples", std::move(samples)},
                          {"final", std::move(final)},   {"log", std::move(log)},
                          {"store", storeToJson(engine.store())}, {"timing", timingJson(std::move(costs))}};
        return out;
    }

private:
    void apply(Engine& engine, const Event& e) {
        const Json& b = e.body;
        if (e.kind == "key") {
            engine.input().reportKey(*keyFromName(b["key"].get<std::string>()), b["down"].get<bool>());
        } else if (e.kind == "button") {
            engine.input().reportButton(b["button"].get<std::string>(), b["down"].get<bool>());
        } else if (e.kind == "call") {
            if (Status s = e.target.call(engine.world(), b.value("arg", Json())); !s)
                Log::error("scenario " + e.path + ": " + s.message);
        } else if (e.kind == "set") {
            if (Status s = e.target.write(engine.world(), b["value"]); !s)
                Log::error("scenario " + e.path + ": " + s.message);
        } else if (const Engine::ScenarioHandler* h = engine.scenarioHandler(e.kind)) {
            (*h)(b);
        } else {
            Log::error("scenario " + e.path + ": no engine module serves \"" + e.kind + "\" events");
        }
    }

    Scenario m_s;
    std::string m_file;
    std::string m_storePath;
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
