#include "platform/app/Engine.h"

#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/ProgressStore.h"

namespace stin {

Engine::Engine(const EngineOptions& options) {
    Application::setHeadless(options.headless);
    m_input = std::make_unique<Input>();
    m_world.addSystem(m_input.get());
    m_touch = std::make_unique<TouchControls>();
    m_world.addSystem(m_touch.get());
    addScenarioHandler("touch", [this](const Json& e) {
        m_touch->reportButton(e["touch"].get<std::string>(), e["down"].get<bool>());
    });
    addScenarioHandler("pad", [this](const Json& e) {
        m_touch->reportPad(e["pad"].get<std::string>(), e["x"].get<float>(), e["y"].get<float>());
    });
    // Before the scenes: bodies and colliders register with it as their objects are made.
    m_physics = std::make_unique<PhysicsWorld>(m_world);
    m_world.addSystem(m_physics.get());
    m_scenes = std::make_unique<SceneManager>(m_world);
    m_scenes->setDeterministic(options.headless);
    m_world.addSystem(m_scenes.get());
    m_store = std::make_unique<ProgressStore>(options.storePath);
    m_world.addSystem(m_store.get());
}

Engine::~Engine() {
    // Objects go first: their destroy hooks may still talk to the modules.
    m_world.shutdown();
    m_world.flushSystems();
    for (System* s : std::vector<System*>(m_world.systems())) m_world.removeSystem(s);
}

const Engine::ScenarioHandler* Engine::scenarioHandler(std::string_view kind) const {
    auto it = m_scenarioHandlers.find(kind);
    return it == m_scenarioHandlers.end() ? nullptr : &it->second;
}

void Engine::addScenarioHandler(std::string kind, ScenarioHandler handler) {
    m_scenarioHandlers[std::move(kind)] = std::move(handler);
}

}  // namespace stin
