/*
 * Converts the values of component fields to JSON and back, one FieldKind at a time. fieldToJson
 * and fieldFromJson deal with lists and hand each element to elementToJson or elementFromJson,
 * which switch on the kind. References go through the caller's RefCodec, so the same code serves
 * different ways of writing them. Reading checks JSON type, numeric limits and the field's own
 * range before a value is stored, and faults come back as messages that gain an index on their way
 * out. The last functions help callers to name keys and objects in text.
 */
#include "platform/scene/FieldJson.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Quote.h"
#include "platform/scene/JsonNumber.h"

namespace stin {

namespace {

Json vec(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }

// The variant inside v must already hold the type that belongs to kind: std::get throws on a
// mismatch. Enums and layer masks are held as plain ints, and a rotation goes out as three Euler
// angles, the form that elementFromJson reads back.
Json elementToJson(FieldKind kind, const FieldValue& v, const RefCodec& refs) {
    switch (kind) {
        case FieldKind::Bool: return std::get<bool>(v.v);
        case FieldKind::Int:
        case FieldKind::Enum:
        case FieldKind::LayerMask: return std::get<int>(v.v);
        case FieldKind::Float: return std::get<float>(v.v);
        case FieldKind::String: return std::get<std::string>(v.v);
        case FieldKind::Vector2: {
            const auto& p = std::get<Vector2>(v.v);
            return Json::array({p.x, p.y});
        }
        case FieldKind::Vector: return vec(std::get<Vector3>(v.v));
        case FieldKind::Rotation: return vec(std::get<Quaternion>(v.v).eulerAngles());
        case FieldKind::Color: {
            const auto& c = std::get<Color>(v.v);
            return Json::array({c.r, c.g, c.b, c.a});
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: return refs.write(std::get<ObjectId>(v.v));
        case FieldKind::Data: {
            // Data fields hold JSON as text. With exceptions turned off, text that does not parse
            // yields a discarded value, which is written as null.
            Json j = Json::parse(std::get<std::string>(v.v), nullptr, false);
            return j.is_discarded() ? Json(nullptr) : j;
        }
    }
    return nullptr;
}

constexpr const char* kIntRange = "expected a whole number from -2147483648 to 2147483647";
constexpr const char* kFloatRange = "expected a number no larger than 3.4e38 either way";

// Takes a double so that ints and floats share one check; both convert to it exactly.
Status inRange(const FieldInfo& f, double v) {
    if (f.range.contains(v)) return Status::success();
    return Status::fail("expected a number " + f.range.text());
}

// Reads lo to hi numbers into out, which must have room for hi of them. Slots past the end of a
// shorter array keep what the caller put there. The field's range applies to each number
// separately, and a fault names its place, as in "expected a number at index 1".
Status numbers(const FieldInfo& f, const Json& j, std::size_t lo, std::size_t hi, float* out) {
    if (!j.is_array() || j.size() < lo || j.size() > hi)
        return Status::fail(lo == hi ? "expected an array of " + std::to_string(lo) + " numbers"
                                     : "expected an array of " + std::to_string(lo) + " to " + std::to_string(hi) +
                                           " numbers");
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string at = " at index " + std::to_string(i);
        if (!j[i].is_number()) return Status::fail("expected a number" + at);
        std::optional<float> v = jsonFloat(j[i]);
        if (!v) return Status::fail(kFloatRange + at);
        if (Status s = inRange(f, *v); !s) return Status::fail(s.message + at);
        out[i] = *v;
    }
    return Status::success();
}

Status elementFromJson(const FieldInfo& f, const Json& j, FieldValue& out, const RefCodec& refs) {
    switch (f.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) return Status::fail("expected true or false");
            out = j.get<bool>();
            return Status::success();
        case FieldKind::Int:
        case FieldKind::Enum: {
            // Goes by how the number was parsed, not by its value: 3 is accepted, but 3.0 is
            // stored as a floating-point number and refused.
            if (!j.is_number_integer()) return Status::fail("expected a whole number");
            std::optional<int> v = jsonInt(j);
            if (!v) return Status::fail(kIntRange);
            if (Status s = inRange(f, *v); !s) return s;
            out = *v;
            return Status::success();
        }
        case FieldKind::LayerMask: {
            // 32 layers, one bit each: written signed (-1 is every layer) or as the unsigned bits.
            std::optional<std::int64_t> v = jsonInteger(j, INT32_MIN, UINT32_MAX);
            if (!v) return Status::fail("expected a layer mask: a whole number of 32 bits");
            // Going through 32 unsigned bits makes both spellings meet: 4294967295 and -1 each end
            // up as -1, and 2147483648 becomes -2147483648. The field's range is not consulted for
            // masks.
            out = static_cast<int>(static_cast<std::uint32_t>(*v));
            return Status::success();
        }
        case FieldKind::Float: {
            if (!j.is_number()) return Status::fail("expected a number");
            std::optional<float> v = jsonFloat(j);
            if (!v) return Status::fail(kFloatRange);
            if (Status s = inRange(f, *v); !s) return s;
            out = *v;
            return Status::success();
        }
        case FieldKind::String:
            if (!j.is_string()) return Status::fail("expected a string");
            out = j.get<std::string>();
            return Status::success();
        case FieldKind::Vector2: {
            float a[2] = {0, 0};
            if (Status s = numbers(f, j, 2, 2, a); !s) return s;
            out = Vector2{a[0], a[1]};
            return Status::success();
        }
        case FieldKind::Vector: {
            float a[3] = {0, 0, 0};
            if (Status s = numbers(f, j, 3, 3, a); !s) return s;
            out = Vector3{a[0], a[1], a[2]};
            return Status::success();
        }
        case FieldKind::Rotation: {
            float a[3] = {0, 0, 0};
            if (Status s = numbers(f, j, 3, 3, a); !s) return s;
            out = Quaternion::euler(a[0], a[1], a[2]);
            return Status::success();
        }
        case FieldKind::Color: {
            // Alpha starts at 1, so [1, 0, 0] reads as opaque red while a fourth number replaces
            // it.
            float a[4] = {0, 0, 0, 1};
            if (Status s = numbers(f, j, 3, 4, a); !s) return s;
            out = Color{a[0], a[1], a[2], a[3]};
            return Status::success();
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            if (j.is_null()) {
                // JSON null clears a reference without asking the codec.
                out = ObjectId{};
                return Status::success();
            }
            return refs.read(j, f, out);
        // Any JSON value is accepted and kept as compact text, which elementToJson parses again.
        case FieldKind::Data: out = j.dump(); return Status::success();
    }
    return Status::fail("a field of unknown kind");
}

}  // namespace

Json fieldToJson(const FieldInfo& f, const FieldValue& v, const RefCodec& refs) {
    if (!f.list) return elementToJson(f.kind, v, refs);
    Json arr = Json::array();
    for (const FieldValue& e : std::get<FieldValue::List>(v.v)) arr.push_back(elementToJson(f.kind, e, refs));
    return arr;
}

// A list is gathered on the side and moved into out at the end, so one bad element leaves out as
// it was. An empty array gives an empty list.
Status fieldFromJson(const FieldInfo& f, const Json& j, FieldValue& out, const RefCodec& refs) {
    if (!f.list) return elementFromJson(f, j, out, refs);
    if (!j.is_array()) return Status::fail("expected an array");
    FieldValue::List list;
    for (std::size_t i = 0; i < j.size(); ++i) {
        FieldValue e;
        // The index goes in front of the element's own message. A bad second number in the third
        // vector of a list reads "at index 2: expected a number at index 1".
        if (Status s = elementFromJson(f, j[i], e, refs); !s)
            return Status::fail("at index " + std::to_string(i) + ": " + s.message);
        list.push_back(std::move(e));
    }
    out = std::move(list);
    return Status::success();
}

std::string jsonPointerToken(const std::string& key) {
    // Almost every key is a plain name, which stands as it is (the loaders build a path for each).
    const bool plain = std::all_of(key.begin(), key.end(), [](char c) {
        // Unsigned, so that the bytes of UTF-8 letters, 0x80 and up, count as plain rather than as
        // negative control characters.
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u != 0x7f && c != '~' && c != '/' && c != '\\' && c != '"';
    });
    if (plain) return key;
    std::string out;
    for (char c : key) {
        // Each character of the key is looked at once, so the "~" that an escape adds is not
        // escaped again: "a/b~c" becomes "a~1b~0c".
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    // The path goes into a one-line message: control characters as escapes.
    return printable(out);
}

// j must be an object or null, since asking an array's iterator for a key throws. The result
// points at the key inside j and is good only while j keeps that entry.
const std::string* unknownKey(const Json& j, std::initializer_list<std::string_view> known) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) return &it.key();
    return nullptr;
}

Json objectPathJson(ObjectId id) {
    Object* o = Object::lookup(id);
    GameObject* g = dynamic_cast<GameObject*>(o);
    // A component's id gives the path of the object it sits on. An id that finds nothing fails
    // both casts and comes out as null.
    if (!g)
        if (auto* c = dynamic_cast<Component*>(o)) g = &c->gameObject();
    if (!g) return nullptr;
    std::string path = g->name();
    // Walks up the parents, putting each name in front, so the root ends up first.
    for (Transform* t = g->transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace stin
