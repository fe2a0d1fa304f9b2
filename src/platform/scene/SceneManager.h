#pragma once
// Loading scenes: content/scenes/NAME.json, by name or by index in content/scenes/build.json.
// A load asked for in a frame is applied in step 2 of the next frame; a background load reads and
// parses on a worker thread and is applied in step 2 once it is ready.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/Status.h"
#include "platform/core/System.h"

namespace stin {

class World;

class AsyncOperation {
public:
    ~AsyncOperation();
    // 0 while reading, 0.9 when ready to apply, 1 once the scene is in.
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    // While false, a ready scene waits at 0.9.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    struct Job;
    std::shared_ptr<Job> m_job;
    float m_progress = 0.0f;
    bool m_done = false;
};

class SceneManager final : public System {
public:
    explicit SceneManager(World& world);
    ~SceneManager() override;

    // The scene manager of the current world.
    static SceneManager& get();

    // False with an error line for a name or index that is not in the build list (a path to a scene
    // file is accepted by name too).
    bool loadScene(std::string_view nameOrPath);
    bool loadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view nameOrPath);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);

    // Loads at once, outside the frame loop (start-up, the runner, tests).
    Status loadNow(std::string_view nameOrPath);
    // Whether loadNow would find the scene (an empty name: the first of the build list), without a
    // world: the command line checks its scene before a window opens.
    static Status findScene(std::string_view nameOrPath);
    // As findScene, and the file is read and built in a world of its own and thrown away, so that a
    // file that is not a scene is refused before a window opens. Only while no other world exists.
    static Status checkScene(std::string_view nameOrPath);

    const std::string& activeSceneName() const;
    int activeSceneIndex() const;
    const std::vector<std::string>& buildList() const { return m_buildList; }
    int buildIndexOf(std::string_view name) const;
    // Headless runs apply background loads on the next frame for repeatable results.
    void setDeterministic(bool on) { m_deterministic = on; }

    void applyLoads() override;

private:
    struct Request {
        std::string file, name;
        int index;
    };
    // The names of content/scenes/build.json; each fault of the file is one line in `faults`.
    static std::vector<std::string> readBuildList(std::vector<std::string>* faults);
    static bool isPath(std::string_view s);
    static Status resolve(const std::vector<std::string>& buildList, std::string_view nameOrPath, Request& out);
    static Status find(std::string_view nameOrPath, Request& out);
    std::optional<std::string> sceneAt(int buildIndex) const;
    Status apply(const Request& r, const void* parsedDocument);

    World& m_world;
    std::vector<std::string> m_buildList;
    std::unique_ptr<Request> m_pending;
    long m_pendingFrame = 0;
    std::vector<std::shared_ptr<AsyncOperation>> m_async;
    bool m_deterministic = false;
};

}  // namespace stin
