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
class OnScreenControls;
class PhysicsWorld;
class Navigation;
class RenderScene;
class ForwardRenderer;
class CanvasSystem;
class PointerRouter;
class CanvasPainter;
class AudioSystem;
class AnimationSystem;
class AdvertService;
class Settings;

struct EngineOptions {
    // false: draws with OpenGL, so the window's GL context must be current (open the Window first).
    bool headless = true;
    // The progress database; empty keeps progress in memory only. The game passes
    // ProgressStore::defaultPath() or the --store flag.
    std::string storePath;
    // With a window: open the sound device (screenshot runs go without).
    bool audioDevice = true;
    // The database is thrown away after the run (a headless run's temporary one), so it need not
    // survive a power loss: its writes skip the disk syncs.
    bool storeScratch = false;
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
    OnScreenControls& onScreenControls() { return *m_onScreen; }
    Settings& settings() { return *m_settings; }
    PhysicsWorld& physics() { return *m_physics; }
    Navigation& navigation() { return *m_navigation; }
    CanvasSystem& canvas() { return *m_canvas; }
    AudioSystem& audio() { return *m_audio; }
    AdvertService& adverts() { return *m_adverts; }
    // Null when headless or when the canvas could not start.
    CanvasPainter* painter() { return m_painter.get(); }

    // Scenario input kinds served by modules ("touch", "pad", "click"); null while no module serves it.
    using ScenarioHandler = std::function<void(const Json& event)>;
    const ScenarioHandler* scenarioHandler(std::string_view kind) const;
    void addScenarioHandler(std::string kind, ScenarioHandler handler);

private:
    World m_world;
    std::unique_ptr<Input> m_input;
    std::unique_ptr<TouchControls> m_touch;
    std::unique_ptr<OnScreenControls> m_onScreen;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<Navigation> m_navigation;
    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<RenderScene> m_renderScene;
    std::unique_ptr<ForwardRenderer> m_renderer;
    std::unique_ptr<CanvasSystem> m_canvas;
    std::unique_ptr<PointerRouter> m_scenarioPointer;
    std::unique_ptr<CanvasPainter> m_painter;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<AnimationSystem> m_animation;
    std::unique_ptr<AdvertService> m_adverts;
    std::map<std::string, ScenarioHandler, std::less<>> m_scenarioHandlers;
    std::unique_ptr<ProgressStore> m_store;
};

}  // namespace stin
