#pragma once
// Copies of templates by their resource name, for components that load content by name at run time.
#include <string_view>

namespace stin {

class GameObject;

struct Loader {
    // A new copy of the template "Prefabs/" + name at the origin; null when there is no such template.
    static GameObject* LoadGameObject(std::string_view name);
};

}  // namespace stin
