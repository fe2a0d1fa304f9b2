/*
 * Holds a named, tagged node of the scene that owns its components; one of them, the transform,
 * links it to its parent and children. Typed lookups go through as<T>, scan the components in list
 * order and pass over dying ones. The tree lookups repeat that scan on the children or the
 * parents. The constructor is private, and the transform pointer starts out null, so the world has
 * to set it before anything here walks the tree.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace stin {

class World;

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    static constexpr std::string_view kUntagged = "Untagged";  // the tag of a new object
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    // Keeps the low five bits, so the layer stays within 0 to 31: 32 becomes 0 and -1 becomes 31.
    void setLayer(int layer) { m_layer = layer & 31; }

    // Dereferences without a test, so it may be called only once m_transform is set.
    Transform& transform() { return *m_transform; }
    const Transform& transform() const { return *m_transform; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool on);

    // Kept through scene loads (with its children).
    void dontDestroyOnLoad() { m_persistent = true; }
    bool persistent() const { return m_persistent; }

    World& world() const { return *m_world; }

    // The cast relies on T::staticType() creating a T; the null returned for an abstract type
    // stays null.
    template <class T>
    T* addComponent() { return static_cast<T*>(addComponent(T::staticType())); }
    Component* addComponent(const ComponentType& type);

    template <class T>
    T* getComponent() const {
        for (const auto& c : m_components)
            if (T* t = as<T>(c.get()); t && !c->m_dying) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (T* t = as<T>(c.get()); t && !c->m_dying) out.push_back(t);
        return out;
    }
    // The component as a T, or null. A final class is told by its type declaration, without a cast.
    template <class T>
    static T* as(Component* c) {
        // Nothing derives from a final class, so comparing the addresses of the type declarations
        // settles it; c must not be null here. Other classes need the dynamic cast, which also
        // lets a base class T find derived components.
        if constexpr (std::is_final_v<T>)
            return &c->type() == &T::staticType() ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    Component* getComponent(std::string_view typeName) const;
    // Adding a component may move the vector's storage, so a loop that can trigger that should go
    // by index, as deliver does.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Calls the operation on every component here that registered it (and on the parents, upwards).
    // With requireReceiver, a message nobody takes is logged as an error. Returns whether anyone took it.
    bool sendMessage(std::string_view op, const Arg& arg = {}, bool requireReceiver = false);
    bool sendMessageUpwards(std::string_view op, const Arg& arg = {}, bool requireReceiver = false);
    bool broadcastMessage(std::string_view op, const Arg& arg = {}, bool requireReceiver = false);

private:
    friend class World;
    friend class Transform;
    explicit GameObject(World& world, std::string name);
    bool deliver(std::string_view op, const Arg& arg);

    World* m_world;
    std::string m_name;
    std::string m_tag{kUntagged};
    int m_layer = 0;
    // The object's own switch, and the one setActive compares with; the searches through children
    // test m_activeInHierarchy instead.
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_persistent = false;
    bool m_dying = false;
    std::uint64_t m_serial = 0;        // its place in the order of creation
    Transform* m_transform = nullptr;  // always components()[0]
    // Each component has its own allocation, so the raw pointers handed out stay valid when this
    // vector grows.
    std::vector<std::unique_ptr<Component>> m_components;
};

// Defined here because it needs the complete GameObject, which Component.h comes before.
template <class T>
T* Component::getComponent() const {
    return m_gameObject->getComponent<T>();
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search of its whole branch, not just of itself.
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    // Depth first: the object's own component wins, then the first child's whole subtree is
    // searched before the second child.
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : m_transform->children())
        if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !m_activeInHierarchy) return out;
    // Same order as the single search: the object's own matches, then each child's subtree in
    // turn.
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* c : m_transform->children())
        for (T* t : c->gameObject().getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    // Starts at the object itself, so its own component is found before a parent's; active state
    // plays no part.
    for (const Transform* t = m_transform; t; t = t->parent())
        if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

}  // namespace stin
