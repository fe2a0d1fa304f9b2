// The CPU cost of one frame of the playground at 1280×720: the visibility pass (with every renderer
// asked about), the frame plan (what is drawn, in which order, with the shadow casters), and the canvas
// of a level HUD built into Dear ImGui's draw lists. With a display, also the whole windowed frame
// with its GL calls (Mesa's software GL under Xvfb draws on the CPU too, so that figure includes the
// drawing itself).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderScene.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ObjectiveMarker.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace stin {
namespace {

// About what a level shows: clock, counters, eight touch buttons with labels, two sliders, the
// experience bar and three objective markers.
void buildHud(World& world) {
    GameObject* canvas = world.createObject("Canvas");
    canvas->addComponent<Canvas>();
    auto element = [&](const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size, Transform* parent) {
        GameObject* o = world.createObject(name, parent ? parent : &canvas->transform());
        RectTransform* rt = o->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return o;
    };
    auto label = [&](const std::string& text, Transform& parent, int size) {
        GameObject* o = element("Label", {0.5f, 0.5f}, {0, 0}, {0, 0}, &parent);
        RectTransform* rt = o->getComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        Text* t = o->addComponent<Text>();
        t->text = text;
        t->fontSize = size;
        t->alignment = TextAnchor::MiddleCenter;
    };
    GameObject* clock = element("Clock", {0.5f, 1}, {0, -10}, {260, 56}, nullptr);
    clock->addComponent<Image>()->color = {0, 0, 0, 0.5f};
    label("Time 01:23.4", clock->transform(), 30);
    for (int i = 0; i < 3; ++i) {
        GameObject* counter = element("Counter", {0, 1}, {20, -20.0f - 50.0f * static_cast<float>(i)}, {180, 44}, nullptr);
        counter->addComponent<Image>()->color = {0, 0, 0, 0.4f};
        label(std::to_string(10 * i + 7) + " gold", counter->transform(), 24);
    }
    const char* names[] = {"Up", "Down", "Left", "Right", "Attack", "Jump", "Sword", "Bow"};
    for (int i = 0; i < 8; ++i) {
        GameObject* b = element(names[i], {i < 4 ? 0.0f : 1.0f, 0}, {(i < 4 ? 60.0f : -60.0f) + static_cast<float>(i % 4) * (i < 4 ? 100.0f : -100.0f), 60},
                                {90, 90}, nullptr);
        b->addComponent<Image>()->color = {1, 1, 1, 0.35f};
        b->addComponent<Button>();
        label(names[i], b->transform(), 20);
    }
    for (int i = 0; i < 2; ++i) {
        Slider* s = element("Sensitivity", {0.5f, 0.5f}, {0, 60.0f * static_cast<float>(i)}, {400, 36}, nullptr)->addComponent<Slider>();
        s->setValueWithoutNotify(0.4f + 0.2f * static_cast<float>(i));
    }
    ProgressBar* xp = element("XP", {0.5f, 0}, {0, 8}, {500, 14}, nullptr)->addComponent<ProgressBar>();
    xp->value = 0.44f;
    for (int i = 0; i < 3; ++i) {
        GameObject* m = world.createObject("Checkpoint");
        m->transform().setPosition({-10.0f + 10.0f * static_cast<float>(i), 0, 15.0f + 20.0f * static_cast<float>(i)});
        m->addComponent<ObjectiveMarker>()->setTimer(90.0f - static_cast<float>(i));
    }
}

struct Playground {
    Engine engine{EngineOptions{}};
    Playground() {
        Screen::setSize(1280, 720);
        engine.scenes().loadNow("playground");
        buildHud(engine.world());
        engine.world().frame(1.0 / 60);
    }
};

void BM_VisibilityAndFramePlan(benchmark::State& state) {
    Playground p;
    for (const Renderer* r : Renderer::all()) r->isVisible();
    FramePlan plan;
    for (auto _ : state) {
        RenderScene::updateVisibility();
        plan.build();
        benchmark::DoNotOptimize(plan.cameras.data());
    }
    state.counters["opaque"] = static_cast<double>(plan.cameras.empty() ? 0 : plan.cameras[0].opaque.size());
    state.counters["casters"] = static_cast<double>(plan.shadow.casters.size());
}

void BM_CanvasDrawLists(benchmark::State& state) {
    Playground p;
    CanvasPainter painter;
    if (Status s = painter.init(false); !s) state.SkipWithError(s.message.c_str());
    for (auto _ : state) {
        // The canvas pass at step 1 (layout, pointer events) and the draw-list build at step 9.
        p.engine.canvas().sampleInput();
        painter.build();
    }
    state.counters["vertices"] = painter.vertexCount();
}

void BM_HeadlessFrame(benchmark::State& state) {
    Playground p;
    for (auto _ : state) p.engine.world().frame(1.0 / 60);
}

void BM_WindowedFrame(benchmark::State& state) {
    std::string error;
    WindowOptions wo;
    wo.vsync = false;
    std::unique_ptr<Window> window = Window::open(wo, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        for (auto _ : state) {
        }
        return;
    }
    Screen::setSize(window->width(), window->height());
    {
        EngineOptions o;
        o.headless = false;
        o.audioDevice = false;
        Engine engine(o);
        engine.scenes().loadNow("playground");
        buildHud(engine.world());
        for (auto _ : state) {
            engine.world().frame(1.0 / 60);
            window->swap();
        }
    }
}

BENCHMARK(BM_VisibilityAndFramePlan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasDrawLists)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace stin

BENCHMARK_MAIN();
