#pragma once
// The engine's modules around one world, in the order they take part in each frame step.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/World.h"
#include "platform/scene/FieldJson.h"

namespace stin {

class ProgressStore;
class SceneManager;
class Input;
class TouchControls;
class PhysicsWorld;

struct EngineOptions {
    bool headless = true;
    // The progress database; empty keeps progress in memory only. The game passes
    // ProgressStore::defaultPath() or the --store flag.
    std::string storePath;
};

class Engine {
public:
    explicit Engine(const EngineOptions& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return m_world; }
    ProgressStore& store() { return *m_store; }
    SceneManager& scenes() { return *m_scenes; }
    Input& input() { return *m_input; }
    TouchControls& touch() { return *m_touch; }
    PhysicsWorld& physics() { return *m_physics; }

    // Scenario input kinds served by modules ("touch", "pad", "click"); null while no module serves it.
    using ScenarioHandler = std::function<void(const Json& event)>;
    const ScenarioHandler* scenarioHandler(std::string_view kind) const;
    void addScenarioHandler(std::string kind, ScenarioHandler handler);

private:
    World m_world;
    std::unique_ptr<Input> m_input;
    std::unique_ptr<TouchControls> m_touch;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<SceneManager> m_scenes;
    std::map<std::string, ScenarioHandler, std::less<>> m_scenarioHandlers;
    std::unique_ptr<ProgressStore> m_store;
};

}  // namespace stin
