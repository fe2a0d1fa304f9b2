#pragma once
// Building objects from scene and prefab files. A file lists objects:
//   {"id": 3, "name": "Box", "tag": "Untagged", "layer": 0, "active": true,
//    "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "BoxCollider", "size": [1, 1, 1], "target": {"ref": 7}}],
//    "children": [...]}
// or a prefab instance with overrides by path:
//   {"prefab": "Hero", "id": 7, "position": [0, 0, 0],
//    "overrides": {"HeroMotor.walkSpeed": 0.4, "Spine/Hand:BoxCollider.size": [1, 1, 1]}}
// References are {"ref": id} or {"ref": id, "path": "Child/Path"} within one file; null is empty. A
// component may carry an id of its own ({"type": "FollowState", "id": 12}), shared with the objects'
// ids, so that a reference names it among several of its kind on one object; a reference to an object
// means the first component of the field's type on it.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Status.h"
#include "platform/scene/FieldJson.h"

namespace stin {

class World;

// One load (a scene, or one copy of a prefab with the prefabs inside it) makes at most this many
// objects: a prefab that contains several of a prefab that contains several... grows fast.
constexpr std::size_t kMaxObjectsPerLoad = 100000;

struct LoadResult {
    Status status;
    std::vector<GameObject*> roots;
};

class SceneLoader {
public:
    // Builds every object of a scene document into the world and awakens them. On a fault nothing is
    // left behind and the status names the file and the JSON path.
    static LoadResult loadObjects(World& world, const Json& doc, const std::string& file);
    // One object document (a prefab file, or a copy made by SceneWriter) at a pose. Only a copy may
    // hold live handles {"object": [index, generation]} to objects outside it.
    static LoadResult loadObject(World& world, const Json& object, const std::string& file, Transform* parent,
                                 bool liveHandles = false);

    // Reads a JSON file within the limits of JsonFile.h; a syntax error is reported with line and column.
    static Status readJson(const std::string& path, Json& out);
};

}  // namespace stin
