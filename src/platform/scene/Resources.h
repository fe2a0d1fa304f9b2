#pragma once
// Templates by resource name: "Prefabs/NAME" and effect names such as "FX_Dust" load
// content/prefabs/NAME.json. Parsed once, kept for the run.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Status.h"
#include "platform/scene/FieldJson.h"

namespace stin {

class Prefab;  // a parsed template; see ResourcesInternal.h

namespace Resources {
// Null, with one error line naming the file and the fault, when the template is missing or broken.
const Prefab* load(std::string_view name);
void clearCache();
// content/FOLDER/NAME.json read and parsed, for the loaders of other kinds of content (clip libraries);
// `file` is set to its path. Names come from scene data and must stay inside the folder.
Status readJson(std::string_view folder, std::string_view name, Json& out, std::string& file);
// Whether a name from scene data stays inside its content folder: not empty, no "..", no leading "/",
// no backslash or control character.
bool isName(std::string_view name);
// Only the path of content/FOLDER/NAME.json, or the reason the name is not one.
Status fileOf(std::string_view folder, std::string_view name, std::string& file);
}  // namespace Resources

// Copies of templates. Creation hooks run at once; start runs before the copy's first frame.
// Null, with an error line, if the template cannot be built.
GameObject* instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace stin
