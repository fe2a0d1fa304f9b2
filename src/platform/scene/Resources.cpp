/*
 * Loads prefab documents by name and builds objects from them. A name is checked, turned into a
 * path under the content folder, read through SceneLoader and kept in a cache shared by all
 * callers. The instantiate functions pass a document to SceneLoader::loadObject; copying a live
 * object first writes it out as a temporary prefab and then takes the same road.
 */
#include "platform/scene/ResourcesInternal.h"

#include <map>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Quote.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneWriter.h"

namespace stin {

namespace {
// Never destroyed: freeing every document read at the end of the process is work for nothing (a twentieth
// of a headless level's whole run).
std::map<std::string, std::unique_ptr<Prefab>, std::less<>>& cache() {
    static auto* c = new std::map<std::string, std::unique_ptr<Prefab>, std::less<>>;
    return *c;
}
}  // namespace

bool Resources::isName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/') return false;
    // The cast keeps UTF-8 bytes from looking negative and being refused as control characters. A
    // "/" inside the name passes, so subfolders work.
    for (char c : name)
        if (c == '\\' || static_cast<unsigned char>(c) < 32) return false;
    return true;
}

// The pointer belongs to the cache and stays good until clearCache. A failed read is not
// remembered, so the next call tries the file again.
const Prefab* Resources::find(std::string_view name, std::string& error) {
    if (auto it = cache().find(name); it != cache().end()) return it->second.get();
    auto p = std::make_unique<Prefab>();
    p->name = std::string(name);
    Status s = readJson("prefabs", name, p->document, p->file);
    if (!s) {
        error = s.message;
        return nullptr;
    }
    return cache().emplace(p->name, std::move(p)).first->second.get();
}

const Prefab* Resources::load(std::string_view name) {
    // "Prefabs/Door" and "Door" thus share one cache entry.
    if (name.starts_with("Prefabs/")) name.remove_prefix(8);
    std::string error;
    const Prefab* p = find(name, error);
    if (!p) Log::error("Resources: " + error);
    return p;
}

void Resources::clearCache() { cache().clear(); }

Status Resources::fileOf(std::string_view folder, std::string_view name, std::string& file) {
    if (!isName(name)) return Status::fail(quote(name) + " is not a resource name");
    file = Content::path(std::string(folder) + "/" + std::string(name) + ".json");
    return Status::success();
}

// A refused name leaves file untouched; a failed read still leaves the path in it.
Status Resources::readJson(std::string_view folder, std::string_view name, Json& out, std::string& file) {
    Status s = fileOf(folder, name, file);
    return s ? SceneLoader::readJson(file, out) : s;
}

GameObject* instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    // Works on a copy, because the cached document serves later calls too. The template's own
    // position and rotation go, as the arguments replace them.
    Json doc = prefab.document;
    if (doc.is_object()) {
        doc.erase("position");
        doc.erase("rotation");
    }
    World& world = World::current();
    bool held = world.hooksHeld();
    // Hooks wait until the root has been placed, so they don't run with the object still
    // elsewhere.
    world.holdHooks(true);
    LoadResult r = SceneLoader::loadObject(world, doc, prefab.file, parent, prefab.liveHandles);
    if (r.status) {
        r.roots[0]->transform().setPosition(position);
        r.roots[0]->transform().setRotation(rotation);
    }
    // Put back before the status check, so a failed load doesn't leave the hold on.
    world.holdHooks(held);
    if (!r.status) {
        Log::error(r.status.message);
        return nullptr;
    }
    // If hooks were already held on entry, they stay held and nothing is awakened here.
    if (!held) world.awaken(*r.roots[0]);
    return r.roots[0];
}

GameObject* instantiate(const Prefab& prefab, Transform* parent) {
    World& world = World::current();
    LoadResult r = SceneLoader::loadObject(world, prefab.document, prefab.file, parent, prefab.liveHandles);
    if (!r.status) {
        Log::error(r.status.message);
        return nullptr;
    }
    return r.roots[0];
}

GameObject* instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    Prefab copy;
    copy.name = original.name();
    // Stands where a file path would in error messages.
    copy.file = "copy of " + original.name();
    copy.document = SceneWriter::writeObject(original, true);
    copy.liveHandles = true;
    GameObject* o = instantiate(copy, position, rotation, parent);
    // Renamed last, after any awakening: "Crate" becomes "Crate(Clone)".
    if (o) o->setName(original.name() + "(Clone)");
    return o;
}

}  // namespace stin
