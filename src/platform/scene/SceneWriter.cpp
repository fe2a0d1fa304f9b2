/*
 * Turns live object trees into scene JSON in two passes over the same objects. The first hands out
 * ids from one counter into a shared map; the second builds the JSON and looks the ids up there.
 * Both are needed because a field may refer to an object that comes later in the tree, whose id
 * must be known when the field is written.
 */
#include "platform/scene/SceneWriter.h"

#include <map>

namespace stin {

namespace {

class Writer {
public:
    explicit Writer(bool keepOutside) : m_keepOutside(keepOutside) {}

    // Components are numbered too: a reference may name one of several of a kind on one object.
    void number(const GameObject& o) {
        // An object takes its number before its components, and those before its children: a root
        // with two components besides its Transform gets 1, they get 2 and 3, and its first child
        // gets 4.
        m_ids[o.id().index] = {o.id(), m_next++};
        for (const auto& c : o.components())
            if (&c->type() != &Transform::staticType()) m_ids[c->id().index] = {c->id(), m_next++};
        for (Transform* c : o.transform().children()) number(c->gameObject());
    }

    Json write(const GameObject& o) const {
        Json j;
        // The lookup throws for an object that number has not visited.
        j["id"] = m_ids.at(o.id().index).second;
        j["name"] = o.name();
        if (o.tag() != "Untagged") j["tag"] = o.tag();
        if (o.layer() != 0) j["layer"] = o.layer();
        if (!o.activeSelf()) j["active"] = false;
        const Transform& t = o.transform();
        j["position"] = {t.localPosition().x, t.localPosition().y, t.localPosition().z};
        Vector3 e = t.localEulerAngles();
        j["rotation"] = {e.x, e.y, e.z};
        j["scale"] = {t.localScale().x, t.localScale().y, t.localScale().z};
        Json comps = Json::array();
        for (const auto& c : o.components()) {
            if (&c->type() == &Transform::staticType()) continue;
            Json cj;
            cj["type"] = c->type().name();
            cj["id"] = m_ids.at(c->id().index).second;
            if (!c->enabled()) cj["enabled"] = false;
            for (const FieldInfo& f : c->type().fields())
                if (f.saved && f.set) cj[f.name] = fieldToJson(f, f.get(*c), codec());
            comps.push_back(std::move(cj));
        }
        if (!comps.empty()) j["components"] = std::move(comps);
        if (t.childCount() > 0) {
            Json children = Json::array();
            for (Transform* c : t.children()) children.push_back(write(c->gameObject()));
            j["children"] = std::move(children);
        }
        return j;
    }

private:
    RefCodec codec() const {
        RefCodec c;
        c.write = [this](ObjectId id) -> Json {
            Object* o = Object::lookup(id);
            if (!o) return nullptr;
            // A Transform is not numbered: a reference to it is one to its object.
            if (auto* t = dynamic_cast<const Transform*>(o)) id = t->gameObject().id();
            // The map is keyed by index alone, so the whole id is compared: an object with the
            // same index but another generation is not the numbered one.
            auto it = m_ids.find(id.index);
            if (it != m_ids.end() && it->second.first == id) return Json{{"ref", it->second.second}};
            if (!m_keepOutside) return nullptr;
            return Json{{"object", {id.index, id.generation}}};
        };
        return c;
    }

    bool m_keepOutside;
    int m_next = 1;
    std::map<std::uint32_t, std::pair<ObjectId, int>> m_ids;
};

}  // namespace

Json SceneWriter::writeObject(const GameObject& root, bool keepOutsideRefs) {
    Writer w(keepOutsideRefs);
    w.number(root);
    return w.write(root);
}

Json SceneWriter::writeScene(const std::vector<GameObject*>& roots) {
    Writer w(false);
    // Every root is numbered before the first is written, so a reference into a later root's tree
    // still becomes a ref.
    for (GameObject* r : roots) w.number(*r);
    Json objects = Json::array();
    for (GameObject* r : roots) objects.push_back(w.write(*r));
    return Json{{"objects", std::move(objects)}};
}

}  // namespace stin
