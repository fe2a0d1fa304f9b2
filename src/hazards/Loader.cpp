/*
 * Adds the folder prefix itself, so callers pass the bare name and must test the result before
 * use.
 */
#include "hazards/Loader.h"

#include <string>

#include "platform/scene/Resources.h"

namespace stin {

GameObject* Loader::LoadGameObject(std::string_view name) {
    const Prefab* prefab = Resources::load("Prefabs/" + std::string(name));
    return prefab ? instantiate(*prefab) : nullptr;
}

}  // namespace stin
