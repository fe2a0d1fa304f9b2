#pragma once
// A scenario played on an engine frame by frame: its presets and scene, its input events at their
// times, and what it watches. The headless runner and the window both play scenarios through this, so a
// demo does the same in either.
#include <cstddef>
#include <functional>
#include <set>
#include <vector>

#include "platform/app/Scenario.h"
#include "platform/core/Log.h"

namespace stin {

class Engine;
class World;

class ScenarioPlay {
public:
    // The log is captured for the result from here on.
    explicit ScenarioPlay(Scenario scenario);

    const Scenario& scenario() const { return m_s; }

    // Once the engine is up and the game's start steps have run: seeds the random generator, writes the
    // store presets over what the game wrote, loads the scene.
    Status start(Engine& engine);
    // Plays frame f (from 1): the events felt in it (those up to the end of its interval) go in, then
    // `step` runs the frame, and its cost and, every sample_every frames, the watched values are kept.
    void frame(Engine& engine, long f, const std::function<void()>& step);
    // frames, samples, final, log, store and timing, after the last frame played.
    Json result(Engine& engine);

private:
    void apply(Engine& engine, const ScenarioEvent& e);
    Json watched(const World& world, std::size_t i);

    Log::Capture m_capture;
    Scenario m_s;
    std::size_t m_next = 0;
    Json m_samples = Json::array();
    std::vector<double> m_costs;
    std::set<std::size_t> m_reportedMissing;
};

}  // namespace stin
