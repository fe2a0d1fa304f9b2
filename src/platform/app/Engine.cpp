#include "platform/app/Engine.h"

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationSystem.h"
#include "platform/app/AdvertService.h"
#include "platform/app/Application.h"
#include "platform/app/PointerRouter.h"
#include "platform/app/Settings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/OnScreenControls.h"
#include "platform/input/TouchControls.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/ProgressStore.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/CanvasSystem.h"

namespace stin {

namespace {
// A finger of its own for scenario presses, apart from the mouse (0) and the window's fingers.
constexpr int kScenarioPointer = -2;
}  // namespace

Engine::Engine(const EngineOptions& options) {
    Application::setHeadless(options.headless);
    m_input = std::make_unique<Input>();
    m_world.addSystem(m_input.get());
    m_touch = std::make_unique<TouchControls>();
    // Before the touch controls: it reports the look pad's motion for them to sample.
    m_onScreen = std::make_unique<OnScreenControls>(*m_touch);
    m_world.addSystem(m_onScreen.get());
    m_world.addSystem(m_touch.get());
    m_settings = std::make_unique<Settings>(*m_input, *m_onScreen);
    m_world.addSystem(m_settings.get());
    addScenarioHandler("touch", [this](const Json& e) {
        m_touch->reportButton(e["touch"].get<std::string>(), e["down"].get<bool>());
    });
    addScenarioHandler("pad", [this](const Json& e) {
        m_touch->reportPad(e["pad"].get<std::string>(), e["x"].get<float>(), e["y"].get<float>());
    });
    // Before the scenes: bodies and colliders register with it as their objects are made.
    m_physics = std::make_unique<PhysicsWorld>(m_world);
    m_world.addSystem(m_physics.get());
    // Before the scenes too: agents find it as they are enabled, and it builds each scene's mesh.
    m_navigation = std::make_unique<Navigation>(m_world);
    m_world.addSystem(m_navigation.get());
    m_scenes = std::make_unique<SceneManager>(m_world);
    m_scenes->setDeterministic(options.headless);
    m_world.addSystem(m_scenes.get());
    m_store = std::make_unique<ProgressStore>(options.storePath, options.storeScratch);
    m_world.addSystem(m_store.get());
    m_canvas = std::make_unique<CanvasSystem>();
    m_world.addSystem(m_canvas.get());
    addScenarioHandler("click", [this](const Json& e) {
        std::string error;
        float value = e.contains("value") && e["value"].is_number() ? e["value"].get<float>() : 0.0f;
        if (!m_canvas->click(e["click"].get<std::string>(), e.contains("value") ? &value : nullptr, error))
            Log::error("scenario click: " + error);
    });
    m_adverts = std::make_unique<AdvertService>();
    m_world.addSystem(m_adverts.get());
    // Presses on the screen as a finger makes them, routed as the window routes its own.
    m_scenarioPointer = std::make_unique<PointerRouter>(*m_canvas, *m_onScreen, *m_input);
    addScenarioHandler("pointer", [this](const Json& e) {
        const Vector2 at{e["pointer"][0].get<float>(), e["pointer"][1].get<float>()};
        if (!e.contains("down"))
            m_scenarioPointer->move(kScenarioPointer, at);
        else if (e["down"].get<bool>())
            m_scenarioPointer->down(kScenarioPointer, at);
        else
            m_scenarioPointer->up(kScenarioPointer, at);
    });
    m_animation = std::make_unique<AnimationSystem>();
    m_world.addSystem(m_animation.get());
    m_renderScene = std::make_unique<RenderScene>();
    m_world.addSystem(m_renderScene.get());
    m_audio = std::make_unique<AudioSystem>(!options.headless && options.audioDevice);
    m_world.addSystem(m_audio.get());
    if (!options.headless) {
        m_renderer = std::make_unique<ForwardRenderer>();
        if (Status s = m_renderer->init(); s)
            m_world.addSystem(m_renderer.get());
        else
            Log::error("Renderer: " + s.message);
        m_painter = std::make_unique<CanvasPainter>();
        if (Status s = m_painter->init(true); s) {
            m_world.addSystem(m_painter.get());
        } else {
            Log::error("Canvas: " + s.message);
            m_painter.reset();
        }
    }
}

Engine::~Engine() {
    // The adverts first: a card still on the screen goes with its provider and reports nothing to game
    // objects that are going too.
    m_world.removeSystem(m_adverts.get());
    m_adverts.reset();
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
