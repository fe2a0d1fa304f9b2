#pragma once
#include <string>

#include "platform/scene/FieldJson.h"
#include "platform/scene/Resources.h"

namespace stin {

class Prefab {
public:
    std::string name;  // the resource name without "Prefabs/"
    std::string file;
    Json document;
    bool liveHandles = false;  // a copy of live objects, not a file
};

namespace Resources {
// The prefab named NAME (no "Prefabs/" prefix), parsed; null with the fault in error.
const Prefab* find(std::string_view name, std::string& error);
}  // namespace Resources

}  // namespace stin
