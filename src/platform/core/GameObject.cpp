/*
 * Gives a game object its tag, active state and components, and passes named operations on to
 * those components. A change of tag, active state or component list is stored here first and then
 * reported to the world, which is thus handed an object already in its new state. The three send
 * functions share deliver, which covers one object's components, and differ in which objects of
 * the transform tree they visit.
 */
#include "platform/core/GameObject.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace stin {

GameObject::GameObject(World& world, std::string name) : m_world(&world), m_name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) {
    if (tag == m_tag) return;
    // Keeps the old tag, because retag is given both the old and the new one.
    std::string from = std::exchange(m_tag, std::move(tag));
    m_world->retag(*this, from, m_tag);
}

void GameObject::setActive(bool on) {
    if (m_activeSelf == on) return;
    m_activeSelf = on;
    m_world->propagateActive(*this);
}

Component* GameObject::addComponent(const ComponentType& type) {
    std::unique_ptr<Component> c = type.create();
    if (!c) {
        Log::error("Cannot add the abstract component " + type.name() + " to " + m_name);
        return nullptr;
    }
    // The links to the object must be in place before registerComponent hands the component to the
    // world.
    c->m_gameObject = this;
    c->m_transform = m_transform;  // null for the object's own transform, which World::createObject sets
    // Taken before the move below, which leaves c null.
    Component* raw = c.get();
    m_components.push_back(std::move(c));
    m_world->registerComponent(*raw);
    return raw;
}

// Matches the exact type name, so the name of a base type does not find a derived component.
Component* GameObject::getComponent(std::string_view typeName) const {
    for (const auto& c : m_components)
        if (!c->m_dying && c->type().name() == typeName) return c.get();
    return nullptr;
}

bool GameObject::deliver(std::string_view op, const Arg& arg) {
    // One taker does not end the loop: the operation is offered to every component that is not
    // dying.
    bool taken = false;
    // A receiver may add components; index instead of iterating.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (!c->m_dying && c->call(op, arg)) taken = true;
    }
    return taken;
}

static void reportUnreceived(std::string_view op, const GameObject& o) {
    Log::error("SendMessage " + std::string(op) + " has no receiver on " + o.name());
}

bool GameObject::sendMessage(std::string_view op, const Arg& arg, bool requireReceiver) {
    bool taken = deliver(op, arg);
    if (!taken && requireReceiver) reportUnreceived(op, *this);
    return taken;
}

bool GameObject::sendMessageUpwards(std::string_view op, const Arg& arg, bool requireReceiver) {
    bool taken = false;
    for (Transform* t = m_transform; t; t = t->parent()) taken |= t->gameObject().deliver(op, arg);
    if (!taken && requireReceiver) reportUnreceived(op, *this);
    return taken;
}

bool GameObject::broadcastMessage(std::string_view op, const Arg& arg, bool requireReceiver) {
    bool taken = deliver(op, arg);
    // The size is read again on each turn, since a receiver may change the children. They are
    // passed false so that a branch without receivers is not logged; only the object the broadcast
    // began on reports.
    for (std::size_t i = 0; i < m_transform->children().size(); ++i)
        taken |= m_transform->children()[i]->gameObject().broadcastMessage(op, arg, false);
    if (!taken && requireReceiver) reportUnreceived(op, *this);
    return taken;
}

}  // namespace stin
