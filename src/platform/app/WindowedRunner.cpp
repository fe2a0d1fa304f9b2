/*
 * Runs a scene, a scenario or a screenshot in a window, from the store lock to the exit code. The
 * lock and the window are set up first, then the engine with its settings and scene, and then a
 * loop pumps events, steps one frame, swaps and waits. Scenario frames have a fixed time step and
 * their own schedule, screenshots a fixed step and no wait, and ordinary play uses the measured
 * time with an optional cap. On the way out pending work is flushed before the scenario's result
 * is taken.
 */
#include "platform/app/WindowedRunner.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/app/Engine.h"
#include "platform/app/GameStart.h"
#include "platform/app/ScenarioPlay.h"
#include "platform/app/Settings.h"
#include "platform/app/WindowLoop.h"
#include "platform/core/Screen.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/StoreLock.h"
#include "platform/ui/FontAtlas.h"

namespace stin {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kDemoOverNotice = "End of the demo\nEscape or closing the window quits";

}  // namespace

int runWindowed(const WindowedOptions& o, Json* scenarioResult) {
    const bool screenshot = !o.screenshot.empty();
    // From here on the log goes into the scenario's result as well.
    std::optional<ScenarioPlay> play;
    if (o.scenario) play.emplace(*o.scenario);
    // An explicit path wins for every kind of run. An empty result also means that no lock is
    // taken below.
    const std::string storePath = !o.storePath.empty()           ? o.storePath
                                  : screenshot || o.scenario ? std::string()
                                                             : ProgressStore::defaultPath();
    StoreLock lock;
    if (!storePath.empty())
        if (Status s = lock.acquire(storePath); !s) {
            std::fprintf(stderr, "stin: %s\n", s.message.c_str());
            return 1;
        }
    // The glyphs are rasterised while the window and the GL driver start.
    FontAtlas::startBuilding();
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = (o.fullscreen || o.settings.fullscreen) && !screenshot;
    wo.vsync = !screenshot && o.settings.vsync;
    std::unique_ptr<Window> window;
    if (Status s = Window::open(wo, window); !s) {
        std::fprintf(stderr, "stin: %s\n", s.message.c_str());
        return 1;
    }
    Screen::setSize(window->width(), window->height());
    int exitCode = 0;
    {
        // The inner block destroys the loop and the engine while the window and the store lock,
        // declared outside it, still exist.
        EngineOptions eo;
        eo.headless = false;
        eo.audioDevice = !screenshot;
        eo.storePath = storePath;
        Engine engine(eo);
        engine.settings().start(o.defaults, o.settings, o.settingsFile);
        int maxFps = screenshot ? 0 : o.settings.maxFps;
        // The callback holds references to window and maxFps, so a changed frame cap counts from
        // the loop's next wait. It has to be detached before those locals go.
        engine.settings().setDisplay([&](const PlayerSettings& s) {
            if (screenshot) return;
            window->setFullscreen(s.fullscreen);
            window->setVsync(s.vsync);
            maxFps = s.maxFps;
        });
        GameStart::run();
        SceneManager& scenes = engine.scenes();
        Status loaded;
        if (play) {
            // Scenes loaded in the background arrive on the same frame as they would headless.
            scenes.setDeterministic(true);
            loaded = play->start(engine);
        } else {
            std::string scene = o.scene;
            if (scene.empty() && !scenes.buildList().empty()) scene = scenes.buildList().front();
            loaded = scenes.loadNow(scene);
        }
        if (!loaded) {
            std::fprintf(stderr, "stin: %s\n", loaded.message.c_str());
            return 2;
        }
        WindowLoop loop(*window, engine, !screenshot);
        loop.setEscapeQuits(play.has_value());
        const double demoDt = play ? play->scenario().frameDt : 0.0;
        const long demoFrames = play ? play->scenario().frames() : 0;
        const auto demoFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(demoDt));
        long played = 0;
        auto last = Clock::now();
        auto due = last;  // when the scenario's next frame is due
        // Counts passes from 1, so a screenshot run asked for 1 frame ends in its first pass.
        for (int frame = 1; !engine.world().quitRequested(); ++frame) {
            if (!loop.pump()) break;
            auto now = Clock::now();
            if (!play) {
                loop.frame(screenshot ? 1.0 / 60.0 : std::chrono::duration<double>(now - last).count());
            } else if (loop.paused()) {
                // The scenario does not advance during a pause: played stays as it is, and the
                // demo resumes with the frame that was due.
                loop.frame(0);
            } else if (played < demoFrames) {
                ++played;
                play->frame(engine, played, [&] { loop.frame(demoDt); });
            } else {
                // A screenshot run does not stop at the demo's end, as it still has to reach its
                // frame count and write the picture.
                if (o.exitAtEnd && !screenshot) break;
                loop.still(kDemoOverNotice);
            }
            last = now;
            if (screenshot && frame >= o.frames) {
                // Read before the swap, since the back buffer's contents are undefined after it.
                std::vector<std::uint8_t> rgb;
                int w = 0, h = 0;
                Status s = window->readPixels(rgb, w, h) ? writePng(o.screenshot, rgb, w, h)
                                                        : Status::fail(o.screenshot + ": cannot read the picture back");
                if (!s) {
                    std::fprintf(stderr, "stin: %s\n", s.message.c_str());
                    exitCode = 1;
                }
                break;
            }
            window->swap();
            if (loop.paused()) {
                // Nothing runs while the window is in the background; the clock restarts on return.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                last = due = Clock::now();
                continue;
            }
            if (play && !screenshot) {
                // A scenario's frames keep to its frame time on the clock; one that fell far behind (a
                // stall) goes on from now instead of hurrying to catch up.
                due += demoFrame;
                // At 60 frames a second, after a 100 ms stall the due time is merely in the past,
                // so the next frames run without sleeping until they have caught up. After a 300
                // ms stall the schedule starts afresh.
                if (due < Clock::now() - std::chrono::milliseconds(250)) due = Clock::now();
                std::this_thread::sleep_until(due);
            } else if (maxFps > 0) {
                // Measured from the start of this pass, so the frame's own work counts: with a cap
                // of 50 and 8 ms of work, about 12 of the 20 ms are slept.
                const std::chrono::duration<double> minFrame(1.0 / maxFps);
                std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(minFrame));
            }
        }
        // maxFps is declared after the engine and so destroyed before it; the engine must not keep
        // a callback that refers to it.
        engine.settings().setDisplay(nullptr);
        engine.world().flushSystems();
        if (play && scenarioResult) *scenarioResult = play->result(engine);
    }
    return exitCode;
}

}  // namespace stin
