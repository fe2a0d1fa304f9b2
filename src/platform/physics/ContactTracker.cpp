#include "platform/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace stin {

namespace {

// Every running component of the collider's object, and of its body's object when that is another one.
template <class F>
void forReceivers(Collider& c, F&& call) {
    GameObject* objects[2] = {&c.gameObject(), nullptr};
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
    for (GameObject* o : objects) {
        if (!o) continue;
        // A callback may add components: index, do not iterate.
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component* receiver = o->components()[i].get();
            if (receiver->isActiveAndEnabled()) call(*receiver);
        }
    }
}

bool aabbsOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    const btBroadphaseProxy* pa = a.getBroadphaseHandle();
    const btBroadphaseProxy* pb = b.getBroadphaseHandle();
    if (!pa || !pb) return true;
    return TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax);
}

void sendExit(const Ref<Collider>& a, const Ref<Collider>& b, bool toA, bool toB) {
    if (toA && a && b) forReceivers(*a, [&](Component& r) { r.onTriggerExit(*b); });
    if (toB && a && b) forReceivers(*b, [&](Component& r) { r.onTriggerExit(*a); });
}

}  // namespace

std::uint64_t ContactTracker::keyOf(const ColliderRecord& a, const ColliderRecord& b) {
    std::uint64_t x = a.component->id().index, y = b.component->id().index;
    return x < y ? (x << 32) | y : (y << 32) | x;
}

ContactTracker::Event ContactTracker::exitOf(std::uint64_t key, const Pair& p) {
    return {Kind::TriggerExit, key, p.a->component, p.b->component, p.enteredA, p.enteredB, {}, {}, {}};
}

void ContactTracker::erase(std::unordered_map<std::uint64_t, Pair>::iterator it) {
    --it->second.a->pairs;
    --it->second.b->pairs;
    m_pairs.erase(it);
}

void ContactTracker::scan(btDispatcher& dispatcher, std::uint32_t pass, bool skipping) {
    ++m_stamp;
    // A manifold carries, in Bullet's spare companion field, the scan that last found its pair and was
    // the first manifold of that scan to do so. If that was the scan before and the collision pass left
    // both objects alone, the pair stands as it was, and no other manifold of this scan counts it.
    const int vouched = m_dropped || !skipping ? 0 : static_cast<int>(m_stamp - 1);
    m_dropped = false;
    m_standing.clear();
    // Pairs stamped in this step, each once: when that is all of them, none has ended.
    std::size_t seen = 0;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        if (vouched != 0 && m->m_companionIdA == vouched &&
            PhysicsWorldImpl::standsIn(*m->getBody0(), *m->getBody1(), pass)) {
            m->m_companionIdA = static_cast<int>(m_stamp);
            m_standing.push_back(m);
            continue;
        }
        m->m_companionIdA = 0;
        const btManifoldPoint& first = m->getContactPoint(0);
        ColliderRecord* a = PhysicsWorldImpl::colliderOf(m->getBody0(), first.m_index0);
        ColliderRecord* b = PhysicsWorldImpl::colliderOf(m->getBody1(), first.m_index1);
        if (!a || !b || a == b) continue;
        const bool trigger = a->trigger || b->trigger;
        // Bullet keeps a manifold's old points while a shape moves straight out along their normal (out
        // of a volume it was deep inside); the points then read as ever deeper, and the pair would never
        // end. Apart boxes are apart.
        if (trigger && !aabbsOverlap(*m->getBody0(), *m->getBody1())) continue;
        const std::uint64_t key = keyOf(*a, *b);
        auto [it, fresh] = m_pairs.try_emplace(key, Pair{a, b, m_stamp, trigger, false, false});
        if (fresh || it->second.stamp != m_stamp) {
            ++seen;
            m->m_companionIdA = static_cast<int>(m_stamp);
        }
        if (fresh) {
            ++a->pairs;
            ++b->pairs;
        } else if (it->second.trigger == trigger) {
            it->second.stamp = m_stamp;
            continue;
        } else {
            // One of them became a trigger or stopped being one: the old pair ends, a new one begins.
            if (it->second.trigger) m_events.push_back(exitOf(key, it->second));
            it->second = Pair{a, b, m_stamp, trigger, false, false};
        }
        const Kind kind = trigger ? Kind::TriggerEnter : Kind::Collision;
        Event e{kind, key, a->component, b->component, false, false, {}, {}, {}};
        if (!trigger) {
            e.relativeVelocity =
                fromBt(PhysicsWorldImpl::stepVelocity(m->getBody1()) - PhysicsWorldImpl::stepVelocity(m->getBody0()));
            e.contacts.reserve(static_cast<std::size_t>(points));
            for (int j = 0; j < points; ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                // Bullet's normal points from body 1 toward body 0, which is side a.
                Vector3 normal = fromBt(p.m_normalWorldOnB);
                e.contacts.push_back({fromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), normal,
                                      p.getDistance(), a->component, b->component});
                e.impulse += normal * p.getAppliedImpulse();
            }
        }
        m_events.push_back(std::move(e));
    }
    // Pairs not seen in this step have ended.
    if (seen + m_standing.size() == m_pairs.size()) return;
    for (const btPersistentManifold* m : m_standing) {
        const btManifoldPoint& first = m->getContactPoint(0);
        const ColliderRecord* a = PhysicsWorldImpl::colliderOf(m->getBody0(), first.m_index0);
        const ColliderRecord* b = PhysicsWorldImpl::colliderOf(m->getBody1(), first.m_index1);
        if (!a || !b) continue;
        if (auto it = m_pairs.find(keyOf(*a, *b)); it != m_pairs.end()) it->second.stamp = m_stamp;
    }
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        auto next = std::next(it);
        if (it->second.stamp != m_stamp) {
            if (it->second.trigger) m_events.push_back(exitOf(it->first, it->second));
            erase(it);
        }
        it = next;
    }
}

void ContactTracker::deliver() {
    std::vector<Event> events;
    events.swap(m_events);
    for (const Event& e : events) send(e);
}

void ContactTracker::send(const Event& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    // Earlier callbacks of this step may have ended the pair (and sent its exit).
    auto pairLives = [&] {
        auto it = m_pairs.find(e.key);
        return it != m_pairs.end() && e.a && e.b;
    };
    switch (e.kind) {
        case Kind::TriggerExit:
            sendExit(e.a, e.b, e.toA, e.toB);
            return;
        case Kind::TriggerEnter: {
            auto it = m_pairs.find(e.key);
            if (it == m_pairs.end() || !it->second.trigger || it->second.enteredA || it->second.enteredB) return;
            it->second.enteredA = true;
            forReceivers(*a, [&](Component& r) { r.onTriggerEnter(*b); });
            // The callbacks may have ended the pair; then side b hears neither enter nor exit.
            it = m_pairs.find(e.key);
            if (it == m_pairs.end() || !e.a || !e.b) return;
            it->second.enteredB = true;
            forReceivers(*b, [&](Component& r) { r.onTriggerEnter(*a); });
            return;
        }
        case Kind::Collision: {
            if (!pairLives()) return;
            Collision forA{b, b->attachedRigidbody(), e.relativeVelocity, e.impulse, e.contacts};
            forReceivers(*a, [&](Component& r) { r.onCollisionEnter(forA); });
            if (!pairLives()) return;
            Collision forB{a, a->attachedRigidbody(), -e.relativeVelocity, -e.impulse, e.contacts};
            for (ContactPoint& p : forB.contacts) {
                p.normal = -p.normal;
                std::swap(p.thisCollider, p.otherCollider);
            }
            forReceivers(*b, [&](Component& r) { r.onCollisionEnter(forB); });
            return;
        }
    }
}

void ContactTracker::remove(ColliderRecord& c) {
    if (c.pairs == 0) return;
    m_dropped = true;
    std::vector<Event> exits;
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        auto next = std::next(it);
        if (it->second.a == &c || it->second.b == &c) {
            if (it->second.trigger) exits.push_back(exitOf(it->first, it->second));
            erase(it);
        }
        it = next;
    }
    for (const Event& e : exits) sendExit(e.a, e.b, e.toA, e.toB);
}

void ContactTracker::forget(ColliderRecord& c) {
    if (c.pairs == 0) return;
    m_dropped = true;
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        auto next = std::next(it);
        if (it->second.a == &c || it->second.b == &c) erase(it);
        it = next;
    }
}

void ContactTracker::clear() {
    for (auto& [key, pair] : m_pairs) pair.a->pairs = pair.b->pairs = 0;
    m_pairs.clear();
    m_events.clear();
    m_dropped = true;
}

}  // namespace stin
