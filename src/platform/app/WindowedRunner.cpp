#include "platform/app/WindowedRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/Engine.h"
#include "platform/app/GameStart.h"
#include "platform/app/WindowLoop.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/StoreLock.h"

namespace stin {

namespace {

using Clock = std::chrono::steady_clock;

int settingInt(const char* key, int fallback) {
    std::string v = Application::setting(key);
    if (v.empty()) return fallback;
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    return end && *end == '\0' ? static_cast<int>(n) : fallback;
}

}  // namespace

int runWindowed(const WindowedOptions& o) {
    const bool screenshot = !o.screenshot.empty();
    const std::string storePath =
        !o.storePath.empty() ? o.storePath : screenshot ? std::string() : ProgressStore::defaultPath();
    StoreLock lock;
    if (!storePath.empty())
        if (Status s = lock.acquire(storePath); !s) {
            std::fprintf(stderr, "stin: %s\n", s.message.c_str());
            return 1;
        }
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen && !screenshot;
    wo.vsync = !screenshot && Application::setting("graphics.vsync") != "false";
    std::string error;
    std::unique_ptr<Window> window = Window::open(wo, error);
    if (!window) {
        std::fprintf(stderr, "stin: %s\n", error.c_str());
        return 1;
    }
    Screen::setSize(window->width(), window->height());
    int exitCode = 0;
    {
        EngineOptions eo;
        eo.headless = false;
        eo.audioDevice = !screenshot;
        eo.storePath = storePath;
        Engine engine(eo);
        GameStart::run();
        SceneManager& scenes = engine.scenes();
        std::string scene = o.scene;
        if (scene.empty() && !scenes.buildList().empty()) scene = scenes.buildList().front();
        if (Status s = scenes.loadNow(scene); !s) {
            std::fprintf(stderr, "stin: %s\n", s.message.c_str());
            return 2;
        }
        WindowLoop loop(*window, engine, !screenshot);
        const int maxFps = screenshot ? 0 : settingInt("graphics.max_fps", 0);
        const auto minFrame = maxFps > 0 ? std::chrono::duration<double>(1.0 / maxFps) : std::chrono::duration<double>(0);
        auto last = Clock::now();
        for (int frame = 1; !engine.world().quitRequested(); ++frame) {
            if (!loop.pump()) break;
            auto now = Clock::now();
            double dt = screenshot ? 1.0 / 60.0 : std::chrono::duration<double>(now - last).count();
            last = now;
            loop.frame(dt);
            if (screenshot && frame >= o.frames) {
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
                last = Clock::now();
                continue;
            }
            if (maxFps > 0) std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(minFrame));
        }
        engine.world().flushSystems();
    }
    return exitCode;
}

}  // namespace stin
