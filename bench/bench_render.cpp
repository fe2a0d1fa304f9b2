// The CPU cost of one frame at 1280×720: the visibility pass (with every renderer asked about), the frame
// plan (what is drawn, in which order, with the shadow casters), and the canvas of a level HUD built into
// Dear ImGui's draw lists. With a display, also the whole windowed frame with its GL calls and swap (Mesa's
// software GL under Xvfb draws on the CPU too, so that figure includes the drawing itself) with its draw
// calls, and the start: from starting a process to its first frame on the screen, with nothing in the
// disk cache (cache:0, the first start after an install or a change of the level) and with the cache an
// earlier start filled (cache:1, a player's usual start: the game keeps its cache in $XDG_CACHE_HOME/stin).
//
//     xvfb-run -a -s "-screen 0 1920x1080x24" taskset -c 2,3 build/release/bench/bench_render
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/Screen.h"
#include "platform/app/GameStart.h"
#include "platform/core/DiskCache.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderScene.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/FontAtlas.h"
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

// The playground gets the HUD above besides its own; a level scene has its own.
void addHud(World& world, const std::string& scene) {
    if (scene == "playground") buildHud(world);
}

struct Level {
    Engine engine{EngineOptions{}};
    Level(benchmark::State& state, const std::string& scene) {
        Log::setEcho(false);
        Screen::setSize(1280, 720);
        if (Status s = engine.scenes().loadNow(scene); !s) state.SkipWithError(s.message.c_str());
        addHud(engine.world(), scene);
        engine.world().frame(1.0 / 60);
    }
};

void BM_VisibilityAndFramePlan(benchmark::State& state, const std::string& scene) {
    Level p(state, scene);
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
    Level p(state, "playground");
    CanvasPainter painter;
    if (Status s = painter.init(false); !s) state.SkipWithError(s.message.c_str());
    for (auto _ : state) {
        // The canvas pass at step 1 (layout, pointer events) and the draw-list build at step 9.
        p.engine.canvas().sampleInput();
        painter.build();
    }
    state.counters["vertices"] = painter.vertexCount();
}

void BM_HeadlessFrame(benchmark::State& state, const std::string& scene) {
    Level p(state, scene);
    for (auto _ : state) p.engine.world().frame(1.0 / 60);
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Unbatched: one draw per object, the same frame otherwise, to compare with in one run.
void BM_WindowedFrame(benchmark::State& state, const std::string& scene, bool batched) {
    Log::setEcho(false);
    WindowOptions wo;
    wo.vsync = false;
    std::unique_ptr<Window> window;
    if (Status s = Window::open(wo, window); !s) {
        state.SkipWithError(("no window: " + s.message).c_str());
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
        if (Status s = engine.scenes().loadNow(scene); !s) state.SkipWithError(s.message.c_str());
        addHud(engine.world(), scene);
        ForwardRenderer* renderer = engine.world().system<ForwardRenderer>();
        if (renderer) renderer->setBatching(batched);
        // The first frames compile the driver's shader variants: the cold start's cost, not a frame's.
        for (int i = 0; i < 3; ++i) {
            engine.world().frame(1.0 / 60);
            window->swap();
        }
        const double cpuBegin = processCpuSeconds();
        for (auto _ : state) {
            engine.world().frame(1.0 / 60);
            window->swap();
        }
        // The driver's drawing threads included: less at the mercy of a busy machine than the wall time.
        state.counters["process_cpu_ms"] =
            benchmark::Counter((processCpuSeconds() - cpuBegin) * 1e3, benchmark::Counter::kAvgIterations);
        if (renderer) {
            state.counters["shadow_calls"] = renderer->drawCalls().shadow;
            state.counters["camera_calls"] = renderer->drawCalls().cameras;
        }
    }
}

constexpr const char* kColdStartChild = "--cold-start-child";
constexpr const char* kColdStartScene = "1_Hradek";

// The child's part of the start: what the game does from main() to its first frame, as the game does it
// (a 1280×720 window with vsync, the sound device, the first scene, the cache folder given, if any);
// then one byte to the parent.
int coldStartChild(int reportFd, const char* cacheFolder) {
    Log::setEcho(false);
    DiskCache::setDir(cacheFolder);
    FontAtlas::startBuilding();
    std::unique_ptr<Window> window;
    if (Status s = Window::open(WindowOptions{}, window); !s) return 1;
    Screen::setSize(window->width(), window->height());
    EngineOptions o;
    o.headless = false;
    Engine engine(o);
    GameStart::run();
    if (!engine.scenes().loadNow(kColdStartScene)) return 2;
    for (WindowEvent e; window->poll(e);) {
    }
    engine.world().frame(1.0 / 60);
    window->swap();
    const char done = 1;
    return write(reportFd, &done, 1) == 1 ? 0 : 3;
}

// Starts this program again as a child; the seconds to its first swap, or a negative number with the
// child's exit status when it stopped before.
double startChild(const std::string& cacheFolder) {
    int fds[2];
    if (pipe(fds) != 0) return -1e9;
    std::string self = "/proc/self/exe", flag = kColdStartChild, fd = std::to_string(fds[1]), cache = cacheFolder;
    char* argv[] = {self.data(), flag.data(), fd.data(), cache.data(), nullptr};
    // The sound system's complaints about a machine without a sound card stay out of the table.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, self.c_str(), &quiet, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    close(fds[1]);
    char done = 0;
    const bool reported = spawned && read(fds[0], &done, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    if (spawned) waitpid(pid, &status, 0);
    return reported ? std::chrono::duration<double>(end - begin).count() : -1.0 - status;
}

// Each iteration starts this program again as a child and times it to its first swap. With the cache,
// a first start (untimed) fills a temporary cache folder; without, there is none.
void BM_WindowedColdStart(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        for (auto _ : state) {
        }
        return;
    }
    std::string folder;
    if (state.range(0)) {
        folder = (std::filesystem::temp_directory_path() / "stin-bench-cache-XXXXXX").string();
        if (!mkdtemp(folder.data()) || startChild(folder) < 0) state.SkipWithError("the first start did not fill the cache");
    }
    for (auto _ : state) {
        const double seconds = startChild(folder);
        if (seconds < 0) {
            state.SkipWithError(("the child stopped before its first frame, status " +
                                 std::to_string(static_cast<int>(-1.0 - seconds))).c_str());
            break;
        }
        state.SetIterationTime(seconds);
    }
    if (!folder.empty()) std::filesystem::remove_all(folder);
}

BENCHMARK_CAPTURE(BM_VisibilityAndFramePlan, playground, std::string("playground"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_VisibilityAndFramePlan, 1_Hradek, std::string("1_Hradek"))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasDrawLists)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeadlessFrame, playground, std::string("playground"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeadlessFrame, 1_Hradek, std::string("1_Hradek"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowedFrame, playground, std::string("playground"), true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowedFrame, 1_Hradek, std::string("1_Hradek"), true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowedFrame, 1_Hradek_unbatched, std::string("1_Hradek"), false)->Unit(benchmark::kMicrosecond);
// Few runs of a whole process each; the median of the repetitions is the figure.
BENCHMARK(BM_WindowedColdStart)->ArgName("cache")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace stin

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], stin::kColdStartChild) == 0)
        return stin::coldStartChild(std::atoi(argv[2]), argv[3]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
