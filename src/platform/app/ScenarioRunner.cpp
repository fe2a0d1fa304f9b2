/*
 * Plays a whole scenario without a window and turns the outcome into an exit code with either an
 * error or a result. The JSON is parsed first, then the store is locked or a temporary one made,
 * then the engine is built on it, the game's start steps run and the frames are played. Each stage
 * that fails returns at once with no result.
 */
#include "platform/app/ScenarioRunner.h"

#include <optional>

#include "platform/app/Engine.h"
#include "platform/app/GameStart.h"
#include "platform/app/ScenarioPlay.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/StoreLock.h"
#include "platform/store/TemporaryStore.h"

namespace stin {

ScenarioResult ScenarioRunner::run(const Json& json, const std::string& file, const std::string& storePath) {
    ScenarioResult out;
    Scenario scenario;
    if (Status s = Scenario::parse(json, file, scenario); !s) {
        out.exitCode = 2;
        out.error = s.message;
        return out;
    }
    // Built before the engine, so the log capture it holds already covers engine start-up.
    ScenarioPlay play(std::move(scenario));
    StoreLock lock;
    if (!storePath.empty())
        if (Status s = lock.acquire(storePath); !s) {
            out.exitCode = 1;
            out.error = s.message;
            return out;
        }
    // Declared before the engine and so destroyed after it: the temporary store outlives its user.
    std::optional<TemporaryStore> temporary;
    if (storePath.empty()) temporary.emplace();
    EngineOptions options{true, temporary ? temporary->path() : storePath};
    options.storeScratch = temporary.has_value();
    Engine engine(options);
    World& world = engine.world();
    GameStart::run();
    if (Status s = play.start(engine); !s) {
        out.exitCode = 2;
        out.error = s.message;
        return out;
    }
    const double dt = play.scenario().frameDt;
    const long frames = play.scenario().frames();
    // A quit request is looked at between frames, so the frame that raises it is still played and
    // sampled in full.
    for (long f = 1; f <= frames && !world.quitRequested(); ++f) play.frame(engine, f, [&] { world.frame(dt); });
    world.flushSystems();
    out.result = play.result(engine);
    return out;
}

ScenarioResult ScenarioRunner::runFile(const std::string& file, const std::string& storePath) {
    Json j;
    if (Status st = SceneLoader::readJson(file, j); !st) {
        ScenarioResult out;
        out.exitCode = 2;
        out.error = st.message;
        return out;
    }
    return run(j, file, storePath);
}

}  // namespace stin
