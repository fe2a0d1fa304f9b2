#pragma once
// The value of a declared field, independent of the component class that holds it.
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"

namespace stin {

class GameObject;
class Component;

enum class FieldKind { Bool, Int, Float, String, Vector2, Vector, Rotation, Color, LayerMask, Enum, ObjectRef, ComponentRef, Data };

// A structured value (an animator's states) written in files as any JSON; it travels as the JSON's text.
struct DataText {
    std::string json;
};

struct FieldValue {
    using List = std::vector<FieldValue>;
    // Enumerations and layer masks travel as int; references as the target's handle.
    std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Quaternion, Color, ObjectId, List> v;

    FieldValue() = default;
    template <class T>
    FieldValue(T x) : v(std::move(x)) {}
};

// The argument of an operation called by name: none, a number, a text, an object or a component.
using Arg = std::variant<std::monostate, float, int, std::string, GameObject*, Component*>;

}  // namespace stin
