#pragma once
// A scenario file, checked whole before anything plays: its scene, seed, frame time, length, store
// presets, timed input events and watched paths. The README describes the format.
#include <cstdint>
#include <string>
#include <vector>

// Events, presets and results are JSON documents by value, and whoever plays a scenario reads them.
#include <nlohmann/json.hpp>

#include "platform/app/WatchPath.h"
#include "platform/core/Status.h"
#include "platform/scene/FieldJson.h"

namespace stin {

// A run plays at most this many frames (an hour at 60 fps).
constexpr long kMaxScenarioFrames = 216000;

struct ScenarioEvent {
    double t = 0;
    std::string kind;  // key, button, touch, pad, pointer, click, call or set
    Json body;
    std::string path;  // JSON path in the scenario, for messages
    WatchPath target;  // call and set
};

struct Scenario {
    std::string file;  // where it was read from, for messages
    std::string scene;
    std::uint64_t seed = 1;
    double frameDt = 1.0 / 60.0;
    double seconds = 10.0;
    Json store = Json::object();
    // The player's settings it plays with, over the shipped defaults (the shape of the player's file).
    Json settings = Json::object();
    std::vector<ScenarioEvent> events;  // by time; events of the same time in file order
    std::vector<WatchPath> watch;
    int sampleEvery = 1;

    // The frames the run plays: seconds 0 none, any other length one at least.
    long frames() const;
    // Whether its scene can be found, without a world (before a window opens); if not, that is the
    // scenario's fault. A scene file that is there but broken names itself when it loads.
    Status findScene() const;

    // A fault is one line naming the file and the JSON path.
    static Status parse(const Json& j, const std::string& file, Scenario& out);
};

}  // namespace stin
