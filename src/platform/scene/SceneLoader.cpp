/*
 * Turns scene and prefab JSON, already parsed, into game objects in a World. Both load functions
 * go through run(), which holds the world's hooks, lets a Builder walk the document depth first,
 * and then resolves the references queued on the way. A prefab instance re-enters the same walk
 * with an id scope of its own, so the object limit and the reference queue cover a whole load,
 * nested prefabs included. A fault at any depth is thrown as BuildError; run() destroys what was
 * made and returns the message as a status. Objects awaken last, and not here if the caller
 * already held the hooks.
 */
#include "platform/scene/SceneLoader.h"

#include <map>
#include <memory>
#include <optional>

#include "platform/core/Quote.h"
#include "platform/core/World.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/JsonNumber.h"
#include "platform/scene/ResourcesInternal.h"

namespace stin {

namespace {

// Thrown only inside the builder and caught at its entry: a fault anywhere in a deep document unwinds
// to one place that cleans up and reports.
struct BuildError {
    // Complete as thrown: Builder::fail() has put the file and the JSON pointer in front, so run()
    // passes it on unchanged.
    std::string message;
};

// Where a value sits in its file, as a chain of steps on the caller's stack: the JSON pointer is written
// out only for a fault (or a reference kept for later), not for each of the thousands of values a load reads.
class JsonPath {
public:
    // The root of a document. It prints as an empty string, which Builder::fail() shows as "/".
    JsonPath() = default;
    // Borrows both the parent and the characters of the key, so both must outlive this step. That
    // holds while paths are passed down the call stack; whatever has to last longer keeps str()
    // instead.
    JsonPath(const JsonPath& parent, std::string_view key) : m_parent(&parent), m_key(key) {}
    JsonPath(const JsonPath& parent, std::size_t index) : m_parent(&parent), m_index(index), m_isIndex(true) {}
    JsonPath(const JsonPath&) = delete;
    JsonPath& operator=(const JsonPath&) = delete;

    // Recurses to the root first, so the steps come out outermost first: objects, 0, components, 2
    // gives "/objects/0/components/2". Keys are escaped as pointer tokens; an index needs no
    // escaping.
    std::string str() const {
        if (!m_parent) return {};
        return m_parent->str() + "/" + (m_isIndex ? std::to_string(m_index) : jsonPointerToken(std::string(m_key)));
    }

private:
    const JsonPath* m_parent = nullptr;
    std::string_view m_key;
    std::size_t m_index = 0;
    // Needed because m_index is 0 for a key step too, so the number alone can't tell the first
    // array element from a key.
    bool m_isIndex = false;
};

// Ids name objects and components alike within one file.
struct Scope {
    // Filled as the walk meets ids, and searched by scopeCodec() once the whole load is built.
    // newId() checks taken() before either map grows, so an emplace does not meet an id that is
    // already there.
    std::map<int, GameObject*> ids;
    std::map<int, Ref<Component>> components;
    // Asks both maps, because {"ref": 7} does not say whether 7 is an object or a component.
    bool taken(int id) const { return ids.contains(id) || components.contains(id); }
};

// One lookup where contains() and operator[] would make two (each making a std::string of the key).
const Json* member(const Json& j, std::string_view key) {
    // A key that is present with the value null still gives a pointer, so "position": null reaches
    // vec3() and fails there instead of counting as absent. The result points into j.
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// A reference field met during the walk and put off until resolveRefs(). The path is kept as text,
// because the JsonPath chain it came from is gone from the stack by then.
struct PendingRef {
    // A Ref and not a plain pointer, so that resolveRefs() can skip a component that no longer
    // exists.
    Ref<Component> component;
    const FieldInfo* field;
    Json value;
    std::string path;
    // Shared ownership matters for prefabs: the inner scope is a local of buildPrefabInstance(),
    // yet its ids are looked up after that call has returned.
    std::shared_ptr<Scope> scope;
    bool append = false;  // onto the list the field holds by then
};

// The state of one load. Call build() for the roots, then resolveRefs() once; after a BuildError
// from either, call discard() and build no more with this object.
class Builder {
public:
    Builder(World& world, std::string file, bool liveHandles)
        : m_world(world), m_file(std::move(file)), m_liveHandles(liveHandles) {}

    [[noreturn]] void fail(const std::string& path, const std::string& message) const {
        throw BuildError{m_file + ": " + (path.empty() ? "/" : path) + ": " + message};
    }
    [[noreturn]] void fail(const JsonPath& path, const std::string& message) const { fail(path.str(), message); }
    // For a fault at a key of the object at path. The key may be absent from the JSON, as when a
    // component has no "type".
    [[noreturn]] void fail(const JsonPath& path, std::string_view key, const std::string& message) const {
        fail(JsonPath(path, key), message);
    }

    // Makes one object and everything below it; a null parent makes a root. The id, components and
    // children of a prefab instance are handled here too, after the prefab's own tree and the
    // overrides, and they belong to the scope of the file that holds the instance.
    GameObject* build(const Json& j, const JsonPath& path, Transform* parent, const std::shared_ptr<Scope>& scope) {
        if (!j.is_object()) fail(path, "expected an object");
        GameObject* o = nullptr;
        // The mere presence of the key picks this branch; a value that is not a string is refused
        // inside it.
        if (member(j, "prefab")) {
            o = buildPrefabInstance(j, path, parent, scope);
        } else {
            checkKeys(j, path, {"id", "name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                                "children", "persistent"});
            // Tested before the object is created, so a load stops at the limit and not past it.
            // An instance is not counted twice, because its root object is made by the nested
            // build().
            if (m_built.size() >= kMaxObjectsPerLoad)
                fail(path, "more than " + std::to_string(kMaxObjectsPerLoad) + " objects in one load");
            o = m_world.createObject(str(j, "name", path, "GameObject"), parent);
            // Recorded before applyObjectKeys(), which may throw, so that discard() finds this
            // object as well.
            m_built.emplace_back(o);
            applyObjectKeys(*o, j, path);
        }
        // For a prefab instance this id names the root of the copy. An id in the prefab's own root
        // document went into the inner scope, so the two cannot clash.
        if (const Json* id = member(j, "id")) scope->ids.emplace(newId(*id, JsonPath(path, "id"), *scope), o);
        if (const Json* components = member(j, "components")) {
            const Json& cs = *components;
            const JsonPath at(path, "components");
            if (!cs.is_array()) fail(at, "expected an array");
            for (std::size_t i = 0; i < cs.size(); ++i) buildComponent(*o, cs[i], JsonPath(at, i), scope);
        }
        if (const Json* children = member(j, "children")) {
            const Json& ch = *children;
            const JsonPath at(path, "children");
            if (!ch.is_array()) fail(at, "expected an array");
            for (std::size_t i = 0; i < ch.size(); ++i) build(ch[i], JsonPath(at, i), &o->transform(), scope);
        }
        return o;
    }

    // The second pass, to be run when all ids are known. It keeps the order of the queue: a
    // prefab's own references were queued before the overrides of its instance, so an override is
    // set last and wins.
    void resolveRefs() {
        for (PendingRef& p : m_refs) {
            Component* c = p.component.get();
            if (!c) continue;
            FieldValue v;
            if (Status s = fieldFromJson(*p.field, p.value, v, scopeCodec(p.scope)); !s) fail(p.path, s.message);
            // Reads the list now and not when the entry was queued, because the prefab's own
            // references were set earlier in this same loop. A list of 1 and 2 with 3 appended
            // becomes 1, 2, 3.
            if (p.append) {
                FieldValue::List list = std::get<FieldValue::List>(p.field->get(*c).v);
                const FieldValue::List& more = std::get<FieldValue::List>(v.v);
                list.insert(list.end(), more.begin(), more.end());
                v = FieldValue(std::move(list));
            }
            p.field->set(*c, v);
        }
    }

    // Undoes the load. Objects were recorded as they were created, a parent before its children,
    // so going backwards hands over children before parents. An object that is already gone reads
    // as null and is left out.
    void discard() {
        std::vector<GameObject*> built;
        for (auto it = m_built.rbegin(); it != m_built.rend(); ++it)
            if (GameObject* o = it->get()) built.push_back(o);
        m_world.destroyImmediate(built);
    }

    // The objects this load created, in creation order, those of nested prefabs included. Its size
    // is also the count held against kMaxObjectsPerLoad.
    std::vector<Ref<GameObject>> m_built;

private:
    // An unlisted key ends the load, so a misspelt "postion" is reported and not silently ignored.
    void checkKeys(const Json& j, const JsonPath& path, std::initializer_list<std::string_view> keys) const {
        if (const std::string* k = unknownKey(j, keys)) fail(path, *k, "unknown key");
    }

    // The fallback stands in for a missing key only; a key with a value of another kind is a
    // fault. The fallback must not be null, since it becomes a std::string.
    std::string str(const Json& j, const char* key, const JsonPath& path, const char* fallback) const {
        const Json* v = member(j, key);
        if (!v) return fallback;
        if (!v->is_string()) fail(path, key, "expected a string");
        return v->get<std::string>();
    }

    // Takes exactly three numbers. A bad element is named by its index, so a wrong third number in
    // "position" is reported at ".../position/2".
    Vector3 vec3(const Json& j, const JsonPath& path) const {
        float a[3];
        if (!j.is_array() || j.size() != 3) fail(path, "expected an array of 3 numbers");
        for (int i = 0; i < 3; ++i) {
            std::optional<float> v = jsonFloat(j[static_cast<std::size_t>(i)]);
            if (!v) fail(JsonPath(path, static_cast<std::size_t>(i)), "expected a number no larger than 3.4e38 either way");
            a[i] = *v;
        }
        return {a[0], a[1], a[2]};
    }

    // Touches only what the JSON names. That lets it serve both new objects and prefab instances:
    // an instance that gives just a position keeps the tag, layer and scale of its prefab. The
    // fallbacks passed to str() are not reached, as each key is checked first.
    void applyObjectKeys(GameObject& o, const Json& j, const JsonPath& path) {
        if (member(j, "name")) o.setName(str(j, "name", path, ""));
        if (member(j, "tag")) o.setTag(str(j, "tag", path, "Untagged"));
        if (const Json* v = member(j, "layer")) {
            std::optional<std::int64_t> layer = jsonInteger(*v, 0, 31);
            if (!layer) fail(path, "layer", "expected a layer number from 0 to 31");
            o.setLayer(static_cast<int>(*layer));
        }
        if (const Json* v = member(j, "active")) {
            if (!v->is_boolean()) fail(path, "active", "expected true or false");
            o.setActive(v->get<bool>());
        }
        // False is accepted but changes nothing, so an instance cannot take back "persistent":
        // true set by its prefab.
        if (const Json* v = member(j, "persistent")) {
            if (!v->is_boolean()) fail(path, "persistent", "expected true or false");
            if (v->get<bool>()) o.dontDestroyOnLoad();
        }
        // The pose is local, so it is relative to the parent the object was created under.
        Transform& t = o.transform();
        if (const Json* v = member(j, "position")) t.setLocalPosition(vec3(*v, JsonPath(path, "position")));
        if (const Json* v = member(j, "rotation")) t.setLocalEulerAngles(vec3(*v, JsonPath(path, "rotation")));
        if (const Json* v = member(j, "scale")) t.setLocalScale(vec3(*v, JsonPath(path, "scale")));
    }

    // Builds the prefab's tree, then lays the instance's keys and overrides over it. The outer
    // scope serves the references in the overrides, whose ids belong to the file that holds the
    // instance.
    GameObject* buildPrefabInstance(const Json& j, const JsonPath& path, Transform* parent,
                                    const std::shared_ptr<Scope>& outer) {
        checkKeys(j, path, {"id", "prefab", "name", "tag", "layer", "active", "position", "rotation", "scale",
                            "components", "children", "overrides", "persistent"});
        std::string name = str(j, "prefab", path, "");
        std::string error;
        const Prefab* prefab = Resources::find(name, error);
        if (!prefab) fail(path, "prefab", error);
        // Counts the prefabs open on the current branch and not those in the whole load, since it
        // drops again when one is finished; siblings don't add up. The 16th level still builds and
        // the 17th fails. A throw skips the decrement, which is harmless because the load ends
        // there.
        if (++m_depth > 16) fail(path, "prefab", "prefabs nest more than 16 deep (a prefab contains itself?)");
        // The prefab's own ids stay inside it; its faults are reported against its own file.
        std::string outerFile = m_file;
        m_file = prefab->file;
        auto inner = std::make_shared<Scope>();
        // Starts with an empty path, because pointers count from the root of the prefab's file.
        // The prefab's root takes the instance's place directly under the parent.
        GameObject* o = build(prefab->document, JsonPath(), parent, inner);
        // Back to the outer file before the instance's own keys are read, so that their faults
        // name the file they are written in.
        m_file = outerFile;
        --m_depth;
        applyObjectKeys(*o, j, path);
        if (const Json* overrides = member(j, "overrides")) {
            const Json& ov = *overrides;
            const JsonPath at(path, "overrides");
            if (!ov.is_object()) fail(at, "expected an object");
            // Targets are looked up at once, before build() adds the components and children
            // listed on the instance itself, so an override reaches only what the prefab made.
            for (auto it = ov.begin(); it != ov.end(); ++it) applyOverride(*o, it.key(), it.value(), JsonPath(at, it.key()), outer);
        }
        return o;
    }

    // "Child/Path:Type.field" or "Type.field" on the instance root. A path step "*" stands for every
    // child at that level; "GameObject.active" shows or hides the object, "Type.enabled" switches a
    // component, "Type.list+" adds references to a list.
    void applyOverride(GameObject& root, const std::string& key, const Json& value, const JsonPath& path,
                       const std::shared_ptr<Scope>& scope) {
        // Splits "Spine/Hand:BoxCollider.size" into "Spine/Hand", "BoxCollider" and "size".
        // "HeroMotor.walkSpeed" has no colon, so its object path is empty and it applies to the
        // root.
        std::size_t colon = key.find(':');
        std::string objectPath = colon == std::string::npos ? "" : key.substr(0, colon);
        std::string rest = colon == std::string::npos ? key : key.substr(colon + 1);
        std::size_t dot = rest.find('.');
        if (dot == std::string::npos) fail(path, "expected \"Child/Path:Component.field\"");
        std::vector<Transform*> targets = overrideTargets(root.transform(), objectPath);
        if (targets.empty()) fail(path, "the prefab has no child \"" + objectPath + "\"");
        std::string typeName = rest.substr(0, dot);
        std::string field = rest.substr(dot + 1);
        // The override must fit each target: with a "*" step, a single matched child that lacks
        // the component fails the load.
        for (Transform* t : targets) {
            if (typeName == "GameObject") {
                if (field != "active") fail(path, "GameObject has no settable field \"" + field + "\"");
                if (!value.is_boolean()) fail(path, "expected true or false");
                t->gameObject().setActive(value.get<bool>());
                continue;
            }
            Component* c = t->gameObject().getComponent(typeName);
            if (!c) fail(path, "\"" + t->gameObject().name() + "\" has no " + typeName);
            // Comes before the "+" and "enabled" cases, so for a Transform both are treated as
            // ordinary field names.
            if (typeName == "Transform") {
                setTransformOverride(static_cast<Transform&>(*c), field, value, path);
            } else if (field.ends_with('+')) {
                appendField(*c, field.substr(0, field.size() - 1), value, path, scope);
            } else if (field == "enabled") {
                if (!value.is_boolean()) fail(path, "expected true or false");
                c->setEnabled(value.get<bool>());
            } else {
                setField(*c, field, value, path, scope);
            }
        }
    }

    static std::vector<Transform*> overrideTargets(Transform& root, std::string_view objectPath) {
        std::vector<Transform*> level{&root};
        while (!objectPath.empty() && !level.empty()) {
            const std::size_t slash = objectPath.find('/');
            const std::string_view step = objectPath.substr(0, slash);
            objectPath = slash == std::string_view::npos ? std::string_view() : objectPath.substr(slash + 1);
            std::vector<Transform*> next;
            for (Transform* t : level) {
                if (step == "*")
                    next.insert(next.end(), t->children().begin(), t->children().end());
                else if (Transform* c = t->find(step))
                    next.push_back(c);
            }
            level = std::move(next);
        }
        return level;
    }

    // Set at once, even for a reference kind: with no scope, a {"ref": id} is refused. Unlike
    // setField(), it does not ask for the saved flag.
    void setTransformOverride(Transform& t, const std::string& field, const Json& value, const JsonPath& path) {
        const FieldInfo* f = t.type().field(field);
        if (!f || !f->set) fail(path, "Transform has no settable field \"" + field + "\"");
        FieldValue v;
        if (Status s = fieldFromJson(*f, value, v, scopeCodec(nullptr)); !s) fail(path, s.message);
        f->set(t, v);
    }

    // Adds the component before reading its fields, since they are set on the live component
    // through its type's FieldInfo. Every test of the type comes first, so nothing is added for an
    // entry of a wrong type.
    void buildComponent(GameObject& o, const Json& j, const JsonPath& path, const std::shared_ptr<Scope>& scope) {
        if (!j.is_object()) fail(path, "expected an object");
        const Json* typeValue = member(j, "type");
        if (!typeValue || !typeValue->is_string()) fail(path, "type", "expected the component's type name");
        std::string typeName = typeValue->get<std::string>();
        const ComponentType* type = ComponentType::find(typeName);
        if (!type) fail(path, "type", "no component type named " + quote(typeName));
        // An object already has its transform, which is set through "position", "rotation" and
        // "scale".
        if (type->abstract() || type == &Transform::staticType())
            fail(path, "type", quote(typeName) + " cannot be added to an object");
        // Also counts a component the prefab gave to the root of an instance. Such a component is
        // changed through "overrides", not listed again.
        if (type->onePerObject() && o.getComponent(typeName))
            fail(path, "type", "an object has at most one " + typeName);
        Component* c = o.addComponent(*type);
        // "type", "id" and "enabled" are taken here and do not reach setField(), so a component
        // field with one of these names cannot be set from a component entry.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "type") continue;
            const JsonPath fieldPath(path, it.key());
            if (it.key() == "id") {
                // So that references can name one of several components of a kind on one object.
                scope->components.emplace(newId(it.value(), fieldPath, *scope), c);
                continue;
            }
            if (it.key() == "enabled") {
                if (!it.value().is_boolean()) fail(fieldPath, "expected true or false");
                c->setEnabled(it.value().get<bool>());
                continue;
            }
            setField(*c, it.key(), it.value(), fieldPath, scope);
        }
    }

    // An object's or a component's id, new in its file.
    int newId(const Json& v, const JsonPath& path, const Scope& scope) const {
        // Zero and negative ids are allowed. The same number may appear in a scene and in a prefab
        // it uses, since each has its own Scope.
        std::optional<int> id = jsonInt(v);
        if (!id) fail(path, "expected a whole number from -2147483648 to 2147483647");
        if (scope.taken(*id)) fail(path, "the id " + std::to_string(*id) + " is used twice");
        return *id;
    }

    // References are queued and other values are set right away. The field needs both a setter and
    // the saved flag; one without them is reported as if it did not exist.
    void setField(Component& c, const std::string& name, const Json& value, const JsonPath& path,
                  const std::shared_ptr<Scope>& scope) {
        const FieldInfo* f = c.type().field(name);
        if (!f || !f->set || !f->saved) fail(path, c.type().name() + " has no field \"" + name + "\"");
        if (f->kind == FieldKind::ObjectRef || f->kind == FieldKind::ComponentRef) {
            // Resolved once the whole file is built, so a reference may point forward.
            m_refs.push_back({Ref<Component>(&c), f, value, path.str(), scope});
            return;
        }
        FieldValue v;
        if (Status s = fieldFromJson(*f, value, v, scopeCodec(nullptr)); !s) fail(path, s.message);
        std::string where, error;
        // The check runs between parsing and setting, so a refused value does not reach the
        // component. The place it reports is joined to the path with no separator, so it has to
        // bring its own slash.
        if (f->check && !f->check(v, where, error)) fail(path.str() + where, error);
        f->set(c, v);
    }

    // "Type.field+": a list of references that grows by these, after the ones the prefab gave it; a prefab
    // made from another adds its own states to the machine that way.
    void appendField(Component& c, const std::string& name, const Json& value, const JsonPath& path,
                     const std::shared_ptr<Scope>& scope) {
        const FieldInfo* f = c.type().field(name);
        if (!f || !f->set || !f->saved) fail(path, c.type().name() + " has no field \"" + name + "\"");
        // resolveRefs() joins lists of references only, and reads both sides as lists. That is why
        // one added reference must still be written as an array, [{"ref": 4}].
        if (!f->list || (f->kind != FieldKind::ObjectRef && f->kind != FieldKind::ComponentRef))
            fail(path, "only a list of references can be added to");
        if (!value.is_array()) fail(path, "expected an array");
        m_refs.push_back({Ref<Component>(&c), f, value, path.str(), scope, true});
    }

    // Makes the codec that turns a JSON reference into an ObjectId. It copies the scope pointer
    // and the flag and does not capture the Builder, so it keeps the scope alive by itself. A null
    // scope refuses every {"ref": id}.
    RefCodec scopeCodec(std::shared_ptr<Scope> scope) const {
        RefCodec codec;
        codec.write = [](ObjectId) { return Json(nullptr); };
        codec.read = [scope, liveHandles = m_liveHandles](const Json& j, const FieldInfo& f, FieldValue& out) {
            GameObject* target = nullptr;
            if (liveHandles && j.is_object() && j.contains("object")) {
                // A live handle, written only by SceneWriter for references that leave a copied tree.
                const Json& h = j["object"];
                // Both must fit 32 bits, because they are narrowed to std::uint32_t below;
                // anything else leaves them empty and fails.
                std::optional<std::int64_t> index, generation;
                if (h.is_array() && h.size() == 2) {
                    index = jsonInteger(h[0], 0, UINT32_MAX);
                    generation = jsonInteger(h[1], 0, UINT32_MAX);
                }
                if (!index || !generation)
                    return Status::fail("expected a live handle {\"object\": [index, generation]}");
                ObjectId id{static_cast<std::uint32_t>(*index), static_cast<std::uint32_t>(*generation)};
                Object* live = Object::lookup(id);
                if (f.kind == FieldKind::ComponentRef && dynamic_cast<Component*>(live)) {
                    out = id;
                    return Status::success();
                }
                target = dynamic_cast<GameObject*>(live);
                // The object outside the copied tree may have been destroyed since the copy was
                // taken, so a handle that leads to no GameObject becomes an empty reference and
                // not a fault.
                if (!target) {
                    out = ObjectId{};
                    return Status::success();
                }
            } else {
                std::optional<int> ref = j.is_object() && j.contains("ref") ? jsonInt(j["ref"]) : std::nullopt;
                if (!ref) return Status::fail("expected a reference {\"ref\": id} or null");
                if (!scope) return Status::fail("references are not allowed here");
                const int id = *ref;
                // Trying components first does not hide an object, since newId() keeps an id out
                // of one map if the other holds it.
                if (auto c = scope->components.find(id); c != scope->components.end()) {
                    Component* component = c->second.get();
                    if (j.contains("path")) return Status::fail("a reference to a component takes no path");
                    // A component's id in an object field means the object that carries the
                    // component.
                    if (f.kind == FieldKind::ObjectRef) {
                        out = component->gameObject().id();
                        return Status::success();
                    }
                    if (!f.accepts(*component))
                        return Status::fail("component " + j["ref"].dump() + " is a " + component->type().name() +
                                            ", not of the field's type");
                    out = component->id();
                    return Status::success();
                }
                auto it = scope->ids.find(id);
                if (it == scope->ids.end()) return Status::fail("no object with id " + j["ref"].dump());
                target = it->second;
                if (j.contains("path")) {
                    if (!j["path"].is_string()) return Status::fail("expected the reference's path as a string");
                    // "Child/Path:Type" names a component of that type on the child: how a copy of a
                    // prefab reaches one inside it, whose own ids stay hidden.
                    const std::string& path = j["path"].get_ref<const std::string&>();
                    const std::size_t colon = path.find(':');
                    // "Spine/Hand:BoxCollider" steps to the child first. ":BoxCollider" has its
                    // colon at 0 and stays on the object itself. With no colon, the whole text is
                    // the child path and the type is left to the field.
                    if (colon != 0) {
                        const std::string objectPath = path.substr(0, colon);
                        Transform* t = target->transform().find(objectPath);
                        if (!t) return Status::fail("object " + j["ref"].dump() + " has no child " + quote(objectPath));
                        target = &t->gameObject();
                    }
                    if (colon != std::string::npos) {
                        const std::string typeName = path.substr(colon + 1);
                        Component* c = target->getComponent(typeName);
                        if (!c) return Status::fail("\"" + target->name() + "\" has no " + typeName);
                        if (f.kind != FieldKind::ObjectRef && !f.accepts(*c))
                            return Status::fail(typeName + " is not of the field's type");
                        out = f.kind == FieldKind::ObjectRef ? c->gameObject().id() : c->id();
                        return Status::success();
                    }
                }
            }
            // Reached with an object but no named component: a bare id, a path without a type, or
            // a live handle to an object. A component field then has to find a match on that
            // object.
            if (f.kind == FieldKind::ObjectRef) {
                out = target->id();
                return Status::success();
            }
            Component* c = f.findOn(*target);
            if (!c) return Status::fail("\"" + target->name() + "\" has no component of the field's type");
            out = c->id();
            return Status::success();
        };
        return codec;
    }

    World& m_world;
    // The file named in faults; buildPrefabInstance() swaps it while it walks a prefab.
    std::string m_file;
    // In the order met, which resolveRefs() relies on for overrides and appended lists.
    std::vector<PendingRef> m_refs;
    int m_depth = 0;
    bool m_liveHandles;
};

// The frame around every load: the body fills the roots through the Builder, and the references
// are resolved within the same try block, because they can fail too.
LoadResult run(World& world, const std::string& file, bool liveHandles,
               const std::function<void(Builder&, LoadResult&)>& body) {
    LoadResult result;
    Builder builder(world, file, liveHandles);
    // Remembered so that a load inside a caller's own hold leaves the hooks as it found them.
    bool held = world.hooksHeld();
    world.holdHooks(true);
    try {
        body(builder, result);
        builder.resolveRefs();
    } catch (const BuildError& e) {
        // Destroyed while the hooks are still held, so letting them go finds no half-built
        // objects.
        builder.discard();
        world.holdHooks(held);
        // These pointers lead to objects that were just destroyed.
        result.roots.clear();
        result.status = Status::fail(e.message);
        return result;
    }
    world.holdHooks(held);
    // Wakes the roots after all references are set, so waking code can follow them. If the caller
    // held the hooks, waking is left to it, as in SceneManager::apply().
    if (!held)
        for (GameObject* r : result.roots) world.awaken(*r);
    return result;
}

}  // namespace

LoadResult SceneLoader::loadObjects(World& world, const Json& doc, const std::string& file) {
    return run(world, file, false, [&](Builder& b, LoadResult& r) {
        if (!doc.is_object()) b.fail("", "expected an object with \"objects\"");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "settings") b.fail("/" + jsonPointerToken(it.key()), "unknown key");
        if (!doc.contains("objects") || !doc["objects"].is_array()) b.fail("/objects", "expected an array of objects");
        // One scope for all roots, so an object may refer to any other in the file, whether listed
        // before or after it.
        auto scope = std::make_shared<Scope>();
        const Json& objects = doc["objects"];
        // Named locals on purpose: the paths made in the loop point back to both.
        const JsonPath root, at(root, "objects");
        for (std::size_t i = 0; i < objects.size(); ++i) r.roots.push_back(b.build(objects[i], JsonPath(at, i), nullptr, scope));
    });
}

LoadResult SceneLoader::loadObject(World& world, const Json& object, const std::string& file, Transform* parent,
                                   bool liveHandles) {
    // The object is returned as the one root of the result even when it has a parent, so run()
    // wakes it like any other.
    return run(world, file, liveHandles, [&](Builder& b, LoadResult& r) {
        r.roots.push_back(b.build(object, JsonPath(), parent, std::make_shared<Scope>()));
    });
}

Status SceneLoader::readJson(const std::string& path, Json& out) { return readJsonFile(path, out); }

}  // namespace stin
