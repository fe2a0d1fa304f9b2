#pragma once
// Field values to and from JSON: scene files, prefab overrides, the runner's watch and set.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentType.h"

namespace stin {

using Json = nlohmann::json;

// How references are written and read: scene files use {"ref": id}, the runner uses object paths.
struct RefCodec {
    std::function<Json(ObjectId)> write;
    // Fills out (an ObjectId) or returns false with an error message.
    std::function<bool(const Json&, const FieldInfo&, FieldValue& out, std::string& error)> read;
};

Json fieldToJson(const FieldInfo& f, const FieldValue& v, const RefCodec& refs);
// Converts j into a value of the field's kind; on failure returns false with a message such as
// "expected a number".
bool fieldFromJson(const FieldInfo& f, const Json& j, FieldValue& out, const RefCodec& refs, std::string& error);

// For the JSON paths in error lines: a key with "~" and "/" escaped, and control characters.
std::string jsonPointerToken(const std::string& key);
// The first key of object j that is none of `known`, or null.
const std::string* unknownKey(const Json& j, std::initializer_list<std::string_view> known);

// "Root/Child" for an object, or null for an empty handle; what the runner prints for references.
Json objectPathJson(ObjectId id);

}  // namespace stin
