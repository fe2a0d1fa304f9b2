/*
 * Turns a textual path into a checked WatchPath and uses it to read, set or call something in the
 * running world. parse() splits the text and checks the names against the component types, and the
 * other methods rely on that: they look up fields without testing the type again. No object
 * pointer is kept, so each use searches the world afresh and copes with objects that have come or
 * gone. A path parsed for a field is for read(), checkValue() and write(); one parsed for an
 * operation is for call().
 */
#include "platform/app/WatchPath.h"

#include <nlohmann/json.hpp>

#include "platform/core/Quote.h"
#include "platform/core/World.h"
#include "platform/scene/JsonNumber.h"

namespace stin {

namespace {
const char* kBuiltins[] = {"time", "frame", "timeScale", "scene"};
const char* kObjectFields[] = {"activeSelf", "activeInHierarchy", "name", "tag", "layer"};

template <std::size_t N>
bool among(std::string_view s, const char* (&list)[N]) {
    for (const char* x : list)
        if (s == x) return true;
    return false;
}
}  // namespace

Status WatchPath::parse(std::string_view text, Target target, WatchPath& out) {
    // Reset first, so a reused path keeps nothing from before; after a failure it may be half
    // filled and must not be used.
    out = WatchPath{};
    out.m_text = std::string(text);
    // Built-ins are values only; as an operation the same word falls through and fails for want of
    // a colon.
    if (target == Target::Field && among(text, kBuiltins)) {
        out.m_builtin = out.m_text;
        return Status::success();
    }
    // The last colon splits, so object names may contain colons themselves: "A:B:Light.range"
    // gives the object "A:B" and the member "Light.range".
    std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return Status::fail(quote(out.m_text) + " is not a path such as \"Root/Child:Component.field\"");
    std::string_view object = text.substr(0, colon), member = text.substr(colon + 1);
    // The first dot ends the component name and any later ones stay in the member. Neither side of
    // it may be empty.
    std::size_t dot = member.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == member.size())
        return Status::fail(quote(out.m_text) + " names no Component.field after the ':'");
    out.m_byTag = object.front() == '#';
    out.m_byType = object == "*";
    out.m_object = std::string(out.m_byTag ? object.substr(1) : object);
    out.m_component = std::string(member.substr(0, dot));
    out.m_member = std::string(member.substr(dot + 1));
    // The search for "*" needs a component that can be enabled or disabled and that tells objects
    // apart, so these two names are refused.
    if (out.m_byType && (out.m_component == "GameObject" || out.m_component == "Transform"))
        return Status::fail(quote(out.m_text) + ": \"*\" finds an object by a component of the game, not by " +
                            out.m_component);
    if (out.m_component == "GameObject") {
        if (target == Target::Field && among(out.m_member, kObjectFields)) return Status::success();
        if (target == Target::Operation && out.m_member == "SetActive") return Status::success();
        return Status::fail(quote(out.m_text) + ": GameObject has no " + quote(out.m_member));
    }
    const ComponentType* type = ComponentType::find(out.m_component);
    if (!type) return Status::fail(quote(out.m_text) + ": no component type named " + quote(out.m_component));
    bool known = target == Target::Field ? type->field(out.m_member) != nullptr || out.enabledFlag(*type)
                                         : type->op(out.m_member) != nullptr;
    if (!known)
        return Status::fail(quote(out.m_text) + ": " + out.m_component + " has no " +
                            (target == Target::Field ? "field " : "operation ") + quote(out.m_member));
    return Status::success();
}

// Every component's enabled flag reads as a field of its own (a type may declare one of that name).
bool WatchPath::enabledFlag(const ComponentType& type) const {
    // A declared field of that name wins, so the built-in flag never hides it.
    return m_member == "enabled" && !type.field(m_member);
}

GameObject* WatchPath::findObject(const World& world) const {
    if (m_byType) {
        // The first match in the world's object order wins, so with several candidates the answer
        // can change as objects are switched on and off.
        for (const auto& o : world.objects())
            if (o->activeInHierarchy())
                if (Component* c = o->getComponent(m_component); c && c->isActiveAndEnabled()) return o.get();
        return nullptr;
    }
    return m_byTag ? world.findWithTag(m_object) : world.findPath(m_object);
}

Component* WatchPath::findComponent(const World& world, std::string& error) const {
    GameObject* o = findObject(world);
    if (!o) {
        error = m_byType ? "no active object with " + m_component
                         : "no object " + std::string(m_byTag ? "tagged " : "") + quote(m_object);
        return nullptr;
    }
    Component* c = o->getComponent(m_component);
    if (!c) error = quote(o->name()) + " has no " + m_component;
    return c;
}

Json WatchPath::read(const World& world, std::string* missing) const {
    if (m_builtin == "time") return Time::time;
    if (m_builtin == "frame") return Time::frameCount;
    if (m_builtin == "timeScale") return Time::timeScale;
    if (m_builtin == "scene") return world.activeSceneName;
    std::string error;
    if (m_component == "GameObject") {
        GameObject* o = findObject(world);
        if (!o) {
            // Absence is told through `missing` and not as a failure, so a watch can go on reading
            // null until the object appears.
            if (missing) *missing = "no object " + std::string(m_byTag ? "tagged " : "") + quote(m_object);
            return nullptr;
        }
        if (m_member == "activeSelf") return o->activeSelf();
        if (m_member == "activeInHierarchy") return o->activeInHierarchy();
        if (m_member == "name") return o->name();
        if (m_member == "tag") return o->tag();
        // The layer is what remains, since parse() lets only five GameObject fields through.
        return o->layer();
    }
    Component* c = findComponent(world, error);
    if (!c) {
        // An object without the component is an answer (null); an object that is not there is told.
        if (missing && !findObject(world)) *missing = error;
        return nullptr;
    }
    // Must come before the field lookup: the built-in flag has no FieldInfo, and the pointer below
    // is used without a test.
    if (enabledFlag(c->type())) return c->enabled();
    const FieldInfo* f = c->type().field(m_member);
    return fieldToJson(*f, f->get(*c), pathRefCodec(world));
}

Status WatchPath::checkValue(const Json& value) const {
    if (!m_builtin.empty() || m_component == "GameObject") {
        if (m_builtin == "timeScale") {
            std::optional<float> v = jsonFloat(value);
            return v && *v >= 0 ? Status::success() : Status::fail("expected a time scale: a number of 0 or more");
        }
        if (m_member == "activeSelf")
            return value.is_boolean() ? Status::success() : Status::fail("expected true or false");
        return Status::fail(quote(m_text) + " cannot be set");
    }
    // The type is used without a null test because parse() has already found it by this name.
    const FieldInfo* f = ComponentType::find(m_component)->field(m_member);
    if (!f || !f->set) return Status::fail(quote(m_text) + " is read-only");
    // There is no world to search here, so this codec accepts any string as a reference and yields
    // an empty id; only the shape of the value is tested.
    RefCodec paths;
    paths.read = [](const Json& j, const FieldInfo&, FieldValue& out) {
        out = ObjectId{};
        return j.is_string() ? Status::success() : Status::fail("expected an object path or null");
    };
    FieldValue ignored;
    return fieldFromJson(*f, value, ignored, paths);
}

Status WatchPath::write(const World& world, const Json& value) const {
    if (!m_builtin.empty() || m_component == "GameObject") {
        // A value that fails the check falls through to the common message at the end of this
        // block.
        if (m_builtin == "timeScale" && checkValue(value)) {
            Time::timeScale = value.get<float>();
            return Status::success();
        }
        if (m_member == "activeSelf" && value.is_boolean()) {
            GameObject* o = findObject(world);
            if (!o) return Status::fail("no object " + quote(m_object));
            o->setActive(value.get<bool>());
            return Status::success();
        }
        // Invalid UTF-8 in the value is replaced in the message, where a plain dump would throw.
        return Status::fail(quote(m_text) + " cannot be set to " +
                            value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    std::string error;
    Component* c = findComponent(world, error);
    if (!c) return Status::fail(error);
    const FieldInfo* f = c->type().field(m_member);
    // The built-in enabled flag ends here too, as it has no field entry and so no setter.
    if (!f || !f->set) return Status::fail(quote(m_text) + " is read-only");
    FieldValue v;
    // Converted in full before the setter runs, so a bad value or an unknown object path leaves
    // the component as it was.
    if (Status s = fieldFromJson(*f, value, v, pathRefCodec(world)); !s) return s;
    f->set(*c, v);
    return Status::success();
}

Status WatchPath::call(const World& world, const Json& arg) const {
    if (m_component == "GameObject") {
        GameObject* o = findObject(world);
        if (!o) return Status::fail("no object " + quote(m_object));
        // SetActive is the one GameObject operation parse() admits. Only an explicit false
        // deactivates; with no argument the object is activated.
        o->setActive(arg.is_boolean() ? arg.get<bool>() : true);
        return Status::success();
    }
    std::string error;
    Component* c = findComponent(world, error);
    if (!c) return Status::fail(error);
    // The order of the tests decides the type: true becomes the integer 1, 3 stays an integer and
    // 2.5 becomes a float. An integer that jsonInt does not take is tried as a float, and null
    // leaves the argument at its default.
    Arg a;
    if (arg.is_boolean()) a = arg.get<bool>() ? 1 : 0;
    else if (std::optional<int> i = arg.is_number_integer() ? jsonInt(arg) : std::nullopt) a = *i;
    else if (std::optional<float> x = jsonFloat(arg)) a = *x;
    else if (arg.is_string()) a = arg.get<std::string>();
    else if (!arg.is_null())
        return Status::fail("an operation takes a number that fits its type, true or false, a string or nothing");
    c->call(m_member, a);
    return Status::success();
}

RefCodec pathRefCodec(const World& world) {
    RefCodec codec;
    codec.write = [](ObjectId id) { return objectPathJson(id); };
    // The world is captured by reference, so the codec must not outlive it.
    codec.read = [&world](const Json& j, const FieldInfo& f, FieldValue& out) {
        if (!j.is_string()) return Status::fail("expected an object path or null");
        std::string p = j.get<std::string>();
        GameObject* o = !p.empty() && p[0] == '#' ? world.findWithTag(p.substr(1)) : world.findPath(p);
        if (!o) return Status::fail("no object " + quote(p));
        // An object field stores the object's own id; any other reference stores the id of the
        // component the field finds on that object, and fails if there is none.
        if (f.kind == FieldKind::ObjectRef) {
            out = o->id();
            return Status::success();
        }
        Component* c = f.findOn(*o);
        if (!c) return Status::fail(quote(p) + " has no component of the field's type");
        out = c->id();
        return Status::success();
    };
    return codec;
}

}  // namespace stin
