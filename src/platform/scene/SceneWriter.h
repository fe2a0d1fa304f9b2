#pragma once
// Objects back to the scene file format, through the field declarations. Used for copies of live
// objects and by tools that save scenes.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/FieldJson.h"

namespace stin {

class SceneWriter {
public:
    // References inside the written trees become {"ref": id}. References that leave them are kept as
    // live handles when keepOutsideRefs is set (copies within a run), else written as null.
    static Json writeObject(const GameObject& root, bool keepOutsideRefs);
    static Json writeScene(const std::vector<GameObject*>& roots);
};

}  // namespace stin
