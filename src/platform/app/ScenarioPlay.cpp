/*
 * Drives one scenario through an engine: start() prepares the random seed, store, settings and
 * scene, frame() feeds in the due events and measures one step, and result() gathers what was kept
 * into one JSON document. The caller runs start() once, then frame() with f rising from 1, because
 * the cursor into the events only moves forward. Samples, frame costs and the watches already
 * reported missing build up between calls. A call or set event that fails is logged and play goes
 * on, while start() hands its failures back.
 */
#include "platform/app/ScenarioPlay.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/app/Settings.h"
#include "platform/core/Quote.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/StoreJson.h"

namespace stin {

namespace {

Json timingJson(std::vector<double> ms) {
    // A run of no frames leaves early, since the ranks and back() below need at least one cost.
    if (ms.empty()) return Json{{"frames", 0}};
    std::sort(ms.begin(), ms.end());
    auto pct = [&](double p) {
        // Nearest rank, with no interpolation: of 10 costs p90 is index ceil(9) - 1 = 8, the ninth
        // smallest, and p99 is index ceil(9.9) - 1 = 9, the slowest.
        std::size_t i = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(ms.size()))) - 1;
        return ms[std::min(i, ms.size() - 1)];
    };
    return Json{{"frame_ms", {{"p50", pct(50)}, {"p90", pct(90)}, {"p99", pct(99)}, {"max", ms.back()}}}};
}

}  // namespace

ScenarioPlay::ScenarioPlay(Scenario scenario) : m_s(std::move(scenario)) {
    m_costs.reserve(static_cast<std::size_t>(m_s.frames()));
}

Status ScenarioPlay::start(Engine& engine) {
    Random::seed(m_s.seed);
    // The presets go over what the game writes at start, as a player's own values would.
    writeStoreJson(engine.store(), m_s.store);
    PlayerSettings defaults;
    if (Status s = PlayerSettings::readDefaults(defaults); !s) return s;
    PlayerSettings settings = defaults;
    std::vector<std::string> faults;  // none: the scenario's settings were read whole
    settings.merge(m_s.settings, faults);
    engine.settings().start(defaults, settings, "");
    // Looked up before loading, so a scene that can't be found comes back as a status and loadNow
    // is not tried.
    if (Status s = m_s.findScene(); !s) return s;
    return engine.scenes().loadNow(m_s.scene);
}

void ScenarioPlay::frame(Engine& engine, long f, const std::function<void()>& step) {
    // Frame f ends at f * frameDt: at 60 fps an event at 0.5 s goes into frame 30 and one at 0.51
    // s into frame 31. The small margin keeps rounding from pushing an event on the boundary into
    // the next frame.
    const double until = static_cast<double>(f) * m_s.frameDt + 1e-9;
    while (m_next < m_s.events.size() && m_s.events[m_next].t <= until) apply(engine, m_s.events[m_next++]);
    // Only the step is timed; applying events and taking samples stay out of the cost.
    auto t0 = std::chrono::steady_clock::now();
    step();
    auto t1 = std::chrono::steady_clock::now();
    m_costs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    if (f % m_s.sampleEvery != 0) return;
    const World& world = engine.world();
    Json sample{{"frame", Time::frameCount}, {"time", Time::time}, {"scene", world.activeSceneName}};
    for (std::size_t i = 0; i < m_s.watch.size(); ++i) sample[m_s.watch[i].text()] = watched(world, i);
    m_samples.push_back(std::move(sample));
}

Json ScenarioPlay::result(Engine& engine) {
    // The final values are read before the log is copied, so a warning that these reads raise
    // comes early enough to be in it.
    Json final = Json::object();
    for (std::size_t i = 0; i < m_s.watch.size(); ++i) final[m_s.watch[i].text()] = watched(engine.world(), i);
    Json log = Json::array();
    for (const Log::Line& l : m_capture.lines())
        log.push_back(Json{{"frame", l.frame}, {"level", Log::levelName(l.level)}, {"text", l.text}});
    return Json{{"scenario", m_s.file}, {"seed", m_s.seed}, {"frames", Time::frameCount}, {"samples", m_samples},
                {"final", std::move(final)},   {"log", std::move(log)},
                {"store", storeToJson(engine.store())}, {"timing", timingJson(m_costs)}};
}

// A path whose object or component is not there reads null; the first time, the log says why.
Json ScenarioPlay::watched(const World& world, std::size_t i) {
    std::string missing;
    Json v = m_s.watch[i].read(world, &missing);
    if (!missing.empty() && m_reportedMissing.insert(i).second)
        Log::warning("scenario /watch/" + std::to_string(i) + ": " + missing + ", so " + quote(m_s.watch[i].text()) +
                     " reads null");
    return v;
}

// The body is read unchecked: a key event must already hold a known key name and a boolean, and a
// set event must have a value.
void ScenarioPlay::apply(Engine& engine, const ScenarioEvent& e) {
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

}  // namespace stin
