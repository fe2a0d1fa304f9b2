#pragma once
// The world owns every object and runs the frame loop:
//  1 input is sampled; 2 due scene loads are applied; 3 start; 4 fixed steps (hooks, physics, callbacks);
//  5 per-frame hooks; 6 delayed calls, then routines; 7 path agents, then animation; 8 after-update hooks;
//  9 drawing, removal of destroyed objects, queuing of scene loads requested this frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/FrameCost.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookList.h"
#include "platform/core/Routine.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"

namespace stin {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game is running in. Exactly one exists at a time.
    static World& current();
    static bool exists();

    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // Loaders build a whole tree with hooks held back, set its fields, then awaken it: creation and
    // enable hooks run for every component of the tree in creation order.
    void holdHooks(bool hold) { m_holdHooks = hold; }
    bool hooksHeld() const { return m_holdHooks; }
    void awaken(GameObject& root);

    // Removal at the end of the frame in which the delay has passed (game time).
    void destroy(GameObject* object, float delay = 0.0f);
    void destroy(Component* component, float delay = 0.0f);
    // Removal now, with disable and destroy hooks. Only for loaders and tools outside the hooks: a hook
    // that destroyed objects in the middle of the loop would pull them from under it.
    void destroyImmediate(GameObject* object);
    // Many at once: one pass over the world's lists, not one for each.
    void destroyImmediate(const std::vector<GameObject*>& objects);

    // Active objects only; name may be a path "Root/Child".
    GameObject* find(std::string_view name) const;
    // Any object, active or not, by path from a root.
    GameObject* findPath(std::string_view path) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        for (const auto& o : m_objects)
            if (o->activeInHierarchy() && !o->m_dying)
                if (T* t = o->getComponent<T>(); t && t->isActiveAndEnabled()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& o : m_objects)
            if (o->activeInHierarchy() && !o->m_dying)
                for (T* t : o->getComponents<T>())
                    if (t->isActiveAndEnabled()) out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }
    std::vector<GameObject*> roots() const;

    // One frame of realDt seconds of wall time.
    void frame(double realDt);
    // Step 9's drawing alone: the world as it stands, for a paused window's picture.
    void redraw();
    // The CPU time of the last frame, by part.
    const FrameCost& lastFrameCost() const { return m_lastCost; }

    void addSystem(System* system) {
        m_systems.push_back(system);
        ++s_systemsVersion;
    }
    void removeSystem(System* system) {
        std::erase(m_systems, system);
        ++s_systemsVersion;
    }
    // Game code asks for modules many times a frame (Input::get, Prefs): the answer is kept per type
    // until the list of modules changes or another world exists.
    template <class T>
    T* system() const {
        static const World* world = nullptr;
        static unsigned version = 0;
        static T* found = nullptr;
        if (world != this || version != s_systemsVersion) {
            world = this;
            version = s_systemsVersion;
            found = nullptr;
            for (System* s : m_systems)
                if ((found = dynamic_cast<T*>(s))) break;
        }
        return found;
    }
    const std::vector<System*>& systems() const { return m_systems; }
    void flushSystems();

    // Goes up whenever an object is made or removed, moves to another parent, is shown or hidden, or
    // gains, loses or switches on or off a component: what is worked out from the tree of objects (the
    // canvas layout) stands while it stays.
    static std::uint64_t treeRevision() { return s_treeRevision; }

    // Destroys every object that does not survive scene loads, but for the new scene's roots; called
    // by the scene loader in step 2.
    void clearScene(const std::vector<GameObject*>& keep = {});
    void notifySceneLoaded();
    // Destroys every object, the persistent ones too (application exit).
    void shutdown();
    std::string activeSceneName;
    int activeSceneIndex = -1;

    void quit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

private:
    // What components and objects report to the loop about themselves; nobody else calls these.
    friend class Component;
    friend class GameObject;
    friend class Transform;
    void addInvoke(Component& c, std::string_view op, double delay, double every);
    void cancelInvokes(const Component& c, std::string_view op, bool all);
    bool invoking(const Component& c, std::string_view op, bool any) const;
    void addRoutine(Component& c, Routine::Handle h);
    void stopRoutines(const Component& c);
    void setRunning(Component& c, bool running);
    void propagateActive(GameObject& o);
    void registerComponent(Component& c);

    struct Invocation {
        Ref<Component> target;
        std::string op;
        double due;
        double every;  // < 0: once
        std::uint64_t order;
    };
    struct RoutineEntry {
        Routine::Handle handle;
        Ref<Component> owner;
        bool cancelled = false;
    };
    struct PendingDestroy {
        ObjectId target;
        double due;
    };

    void runStarts();
    void runFixedSteps();
    // While running the component waits for its start, then takes part in the passes of the hooks its
    // type overrides.
    void setInPasses(Component& c, bool in);
    void runInvokes();
    void runRoutines();
    void removeDestroyed();
    void destroyNow(const std::vector<Object*>& targets);
    void sweepRoutines();
    void setActiveInHierarchy(GameObject& o, bool parentActive, std::vector<Ref<GameObject>>& changed);

    // The objects of each tag but the default one, in the order of m_objects, for the searches by tag.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> m_tagged;
    void retag(GameObject& o, std::string_view from, std::string_view to);
    const std::vector<GameObject*>* tagged(std::string_view tag) const;

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::uint64_t m_nextSerial = 0;
    HookList m_fixedList, m_updateList, m_lateList, m_pendingStart;
    std::uint64_t m_nextOrder = 0;
    std::vector<Invocation> m_invokes;
    std::uint64_t m_invokeOrder = 0;
    std::vector<RoutineEntry> m_routines;
    std::vector<PendingDestroy> m_pendingDestroy;
    std::vector<System*> m_systems;
    static inline unsigned s_systemsVersion = 0;  // a new world also counts as a change
    static inline std::uint64_t s_treeRevision = 0;
    Routine::Handle m_runningRoutine;
    double m_fixedAccumulator = 0.0;
    FrameCost m_lastCost;
    bool m_holdHooks = false;
    bool m_quitRequested = false;
};

}  // namespace stin
