#pragma once
// Internal to src/platform/physics: which collider pairs touch, and the callbacks when that changes.
// After each step the Bullet manifolds are compared with the pairs of the step before: new pairs give
// trigger-enter or collision-begin callbacks, lost trigger pairs give trigger-exit callbacks. A collider
// that leaves the world ends its trigger pairs at once.
// A manifold that the step's collision pass left alone keeps the pair its last scan found: it is
// counted, not looked up, unless some pair ended.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Collision.h"

class btDispatcher;
class btPersistentManifold;

namespace stin {

struct ColliderRecord;

class ContactTracker {
public:
    // pass: the collision pass of the step just taken; skipping: whether that pass left pairs of
    // standing objects untested (it does in the active world only).
    void scan(btDispatcher& dispatcher, std::uint32_t pass, bool skipping);
    void deliver();
    // The collider leaves the world: exits for its trigger pairs now.
    void remove(ColliderRecord& c);
    // The same without callbacks, for a collider torn down outside the frame loop.
    void forget(ColliderRecord& c);
    void clear();

private:
    struct Pair {
        ColliderRecord* a;
        ColliderRecord* b;
        std::uint32_t stamp;
        bool trigger;
        // Which sides heard the enter callback, and so are owed an exit.
        bool enteredA, enteredB;
    };
    enum class Kind { TriggerEnter, TriggerExit, Collision };
    struct Event {
        Kind kind;
        std::uint64_t key;
        Ref<Collider> a, b;
        bool toA, toB;  // exits: the sides that entered
        // For collisions, as side a sees them; side b gets them mirrored.
        Vector3 relativeVelocity, impulse;
        std::vector<ContactPoint> contacts;
    };

    static std::uint64_t keyOf(const ColliderRecord& a, const ColliderRecord& b);
    static Event exitOf(std::uint64_t key, const Pair& p);
    void erase(std::unordered_map<std::uint64_t, Pair>::iterator it);
    void send(const Event& e);

    std::unordered_map<std::uint64_t, Pair> m_pairs;
    std::vector<Event> m_events;
    std::uint32_t m_stamp = 0;
    // Manifolds of this scan whose pairs stand as the last scan found them, stamped only when needed.
    std::vector<btPersistentManifold*> m_standing;
    // Pairs were dropped outside a scan: no manifold can vouch for its pair until the next full scan.
    bool m_dropped = false;
};

}  // namespace stin
