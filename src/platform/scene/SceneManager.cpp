/*
 * Finds scenes by name, path or build index and puts them in place of the running one. loadScene()
 * notes a request and loadSceneAsync() parses the file on a worker thread; applyLoads() later
 * carries out both, while loadNow() does its work within the call. All of them end in apply(),
 * which builds the new scene beside the old, clears the old one only after success, and then wakes
 * the new. Workers do no more than parse, so the world is changed only by the thread that calls
 * these functions.
 */
#include "platform/scene/SceneManager.h"

#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Quote.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneLoader.h"

namespace stin {

// Shared by the worker and applyLoads(). The file, name and index are set before the thread
// starts. The worker then writes the document and status and raises ready last, so they may be
// read once ready is seen true.
struct AsyncOperation::Job {
    std::string file, name;
    int index = -1;
    std::thread worker;
    std::atomic<bool> ready{false};
    Json document;
    Status status;
    bool applied = false;
};

// Destroying a std::thread that is still joinable ends the program, so this waits for the read to
// finish. An operation whose scene was not found has no job.
AsyncOperation::~AsyncOperation() {
    if (m_job && m_job->worker.joinable()) m_job->worker.join();
}

// The list is read once here, so loads by name or index do not see later changes to the file.
// Faults are logged and the usable names are kept.
SceneManager::SceneManager(World& world) : m_world(world) {
    std::vector<std::string> faults;
    m_buildList = readBuildList(&faults);
    for (const std::string& f : faults) Log::error(f);
}

// The faults pointer must not be null. A fault of the file as a whole gives an empty list. A bad
// entry is reported and left out, so the names after it move up: "A", 5, "B" gives B the index 1.
std::vector<std::string> SceneManager::readBuildList(std::vector<std::string>* faults) {
    std::vector<std::string> names;
    const std::string file = Content::path("scenes/build.json");
    Json doc;
    if (Status s = SceneLoader::readJson(file, doc); !s) {
        faults->push_back(s.message);
        return names;
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        faults->push_back(file + ": /scenes: expected an array of scene names");
        return names;
    }
    if (const std::string* k = unknownKey(doc, {"scenes"})) {
        faults->push_back(file + ": /" + jsonPointerToken(*k) + ": unknown key; the build list is not used");
        return names;
    }
    for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
        const Json& n = doc["scenes"][i];
        if (n.is_string())
            names.push_back(n.get<std::string>());
        else
            faults->push_back(file + ": /scenes/" + std::to_string(i) + ": expected a scene name");
    }
    return names;
}

// Reads the list afresh and needs no manager. A path can do without the list, so the list's faults
// stop only a search by name. An empty name means the first scene listed; front() is reached only
// when there is one.
Status SceneManager::find(std::string_view nameOrPath, Request& out) {
    std::vector<std::string> faults;
    const std::vector<std::string> list = readBuildList(&faults);
    if (!isPath(nameOrPath) && !faults.empty()) return Status::fail(faults.front());
    if (nameOrPath.empty() && list.empty())
        return Status::fail(Content::path("scenes/build.json") + " lists no scenes to start with");
    return resolve(list, nameOrPath.empty() ? std::string_view(list.front()) : nameOrPath, out);
}

Status SceneManager::findScene(std::string_view nameOrPath) {
    Request r;
    return find(nameOrPath, r);
}

Status SceneManager::checkScene(std::string_view nameOrPath) {
    assert(!World::exists() && "checkScene builds in a world of its own: call it before the engine starts");
    Request r;
    if (Status s = find(nameOrPath, r); !s) return s;
    Json doc;
    if (Status s = SceneLoader::readJson(r.file, doc); !s) return s;
    World scratch;
    // Built and never woken: no component runs, and the world's end takes it all away again.
    scratch.holdHooks(true);
    // The loader finds the hooks already held and therefore leaves out waking.
    return SceneLoader::loadObjects(scratch, doc, r.file).status;
}

// Dropping the operations still queued waits for the worker of any that nobody else holds, through
// their destructor.
SceneManager::~SceneManager() = default;

// "Arena" is a name; "Arena.json" and "levels/Arena" are paths.
bool SceneManager::isPath(std::string_view s) { return s.ends_with(".json") || s.find('/') != std::string_view::npos; }

SceneManager& SceneManager::get() {
    SceneManager* s = World::current().system<SceneManager>();
    assert(s && "The world has no SceneManager; the engine adds one at start-up");
    return *s;
}

const std::string& SceneManager::activeSceneName() const { return m_world.activeSceneName; }
int SceneManager::activeSceneIndex() const { return m_world.activeSceneIndex; }

namespace {

// Compares exactly, case included. The first of two equal names wins, and -1 means not listed.
int indexIn(const std::vector<std::string>& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

int SceneManager::buildIndexOf(std::string_view name) const { return indexIn(m_buildList, name); }

// A path is used as given and its stem becomes the name: "levels/Arena.json" is "Arena", with that
// name's index if it is listed and -1 if not. A plain name leads to a file in the scenes folder.
Status SceneManager::resolve(const std::vector<std::string>& buildList, std::string_view nameOrPath, Request& out) {
    if (isPath(nameOrPath)) {
        out.file = std::string(nameOrPath);
        out.name = std::filesystem::path(out.file).stem().string();
        out.index = indexIn(buildList, out.name);
        std::error_code error;
        if (std::filesystem::exists(out.file, error)) return Status::success();
        return Status::fail(printable(out.file) + ": " + (error ? error.message() : "no such scene file"));
    }
    out.name = std::string(nameOrPath);
    out.index = indexIn(buildList, out.name);
    out.file = Content::path("scenes/" + out.name + ".json");
    std::error_code error;
    // A listed name passes without a look at the disk, so if its file is missing, that shows up
    // when the file is read.
    if (out.index >= 0 || std::filesystem::exists(out.file, error)) return Status::success();
    // A name too long for the system is a fault of the name, not a reason to stop the game.
    return Status::fail("scene " + quote(out.name) + " is not in the build list " + Content::path("scenes/build.json") +
                        " and " + printable(out.file) + (error ? ": " + error.message() : " does not exist"));
}

// Only notes the request, so true means the scene was found, not that it loads; later faults go to
// the log. A second call before applyLoads() acts replaces the first.
bool SceneManager::loadScene(std::string_view nameOrPath) {
    Request r;
    if (Status s = resolve(m_buildList, nameOrPath, r); !s) {
        Log::error(s.message);
        return false;
    }
    m_pending = std::make_unique<Request>(r);
    // A request made in frame 100 is carried out in frame 101 at the earliest, since applyLoads()
    // wants a later frame.
    m_pendingFrame = Time::frameCount;
    return true;
}

std::optional<std::string> SceneManager::sceneAt(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < static_cast<int>(m_buildList.size()))
        return m_buildList[static_cast<std::size_t>(buildIndex)];
    Log::error("Scene index " + std::to_string(buildIndex) + " is not in the build list");
    return std::nullopt;
}

bool SceneManager::loadScene(int buildIndex) {
    auto name = sceneAt(buildIndex);
    return name && loadScene(std::string_view(*name));
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view nameOrPath) {
    auto op = std::make_shared<AsyncOperation>();
    Request r;
    if (Status s = resolve(m_buildList, nameOrPath, r); !s) {
        Log::error(s.message);
        op->m_done = true;  // nothing will come; a waiting caller must not hang
        return op;
    }
    auto job = std::make_shared<AsyncOperation::Job>();
    job->file = r.file;
    job->name = r.name;
    job->index = r.index;
    // Takes a plain pointer, because the operation owns the job and joins the thread before
    // letting it go. A shared pointer here could make the worker the last owner, destroying its
    // own thread object.
    job->worker = std::thread([j = job.get()] {
        j->status = SceneLoader::readJson(j->file, j->document);
        j->ready = true;
    });
    op->m_job = job;
    m_async.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    if (auto name = sceneAt(buildIndex)) return loadSceneAsync(std::string_view(*name));
    auto op = std::make_shared<AsyncOperation>();
    op->m_done = true;
    return op;
}

// Returns the fault to the caller and does not log it. A request waiting from loadScene() stays in
// place.
Status SceneManager::loadNow(std::string_view nameOrPath) {
    Request r;
    if (Status s = resolve(m_buildList, nameOrPath, r); !s) return s;
    return apply(r, nullptr);
}

// A null parsed means the file is read here; otherwise it must point to a Json that outlives the
// call.
Status SceneManager::apply(const Request& r, const void* parsed) {
    Json own;
    const Json* doc = static_cast<const Json*>(parsed);
    if (!doc) {
        Status s = SceneLoader::readJson(r.file, own);
        if (!s) return s;
        doc = &own;
    }
    // Build the new scene first so a broken file leaves the running one in place.
    m_world.holdHooks(true);
    LoadResult result = SceneLoader::loadObjects(m_world, *doc, r.file);
    m_world.holdHooks(false);
    // The old scene has not been touched yet, and the loader has already removed what it built.
    if (!result.status) return result.status;
    m_world.flushSystems();
    // Gets the new roots, which are in the same world by now and must stay.
    m_world.clearScene(result.roots);
    // The new scene is the active one already when its objects wake (an enemy scales its health by it).
    m_world.activeSceneName = r.name;
    m_world.activeSceneIndex = r.index;
    for (GameObject* root : result.roots) m_world.awaken(*root);
    m_world.notifySceneLoaded();
    return Status::success();
}

void SceneManager::applyLoads() {
    if (m_pending && m_pendingFrame < Time::frameCount) {
        // Copied and cleared before apply(), because objects waking in there may call loadScene()
        // again, and clearing afterwards would lose that request.
        Request r = *m_pending;
        m_pending.reset();
        if (Status s = apply(r, nullptr); !s) Log::error(s.message);
    }
    for (auto& op : m_async) {
        auto& job = *op->m_job;
        if (job.applied) continue;
        // Waits for the worker, so the frame in which the scene arrives does not depend on how
        // fast the file was read.
        if (m_deterministic && job.worker.joinable()) job.worker.join();
        if (!job.ready) continue;
        if (job.worker.joinable()) job.worker.join();
        op->m_progress = 0.9f;
        // The parsed document stays in the job at progress 0.9, and later calls come back to this
        // point until activation is allowed.
        if (!op->allowSceneActivation) continue;
        job.applied = true;
        // A file that failed to parse skips apply(). Either way the operation ends as done with
        // progress 1.0, so a waiting caller is released even by a failed load.
        Status s = job.status ? apply({job.file, job.name, job.index}, &job.document) : job.status;
        if (!s) Log::error(s.message);
        op->m_progress = 1.0f;
        op->m_done = true;
    }
    // Removed after the loop, since erasing inside it would upset the iteration. Callers keep
    // their own pointer to the finished operation.
    std::erase_if(m_async, [](const auto& op) { return op->m_done; });
}

}  // namespace stin
