/*
 * Owns the game objects and drives them through the frame. A component gets awake once its object
 * is active, then setRunning puts it among the pending starts and, after start, into the passes
 * for the hooks its class overrides. frame() advances the clocks, runs the systems and passes in a
 * fixed order, draws, and then removes what destroy() queued. Hooks may create or switch objects
 * while a walk is under way, so flags are set before a hook is called and activity is checked
 * again after it.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <unordered_set>

#include "platform/core/Log.h"

namespace stin {

namespace {
World* g_current = nullptr;
// Slack in seconds for comparing summed times. Ten steps of 0.1 add up to 0.9999999999999999, and
// without the slack a call due at 1 would wait one frame more.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

World::World() {
    assert(!g_current && "Only one World may exist at a time");
    g_current = this;
    ++s_systemsVersion;
    ++s_treeRevision;
    Time::reset();
}

World::~World() {
    // Before g_current is cleared, so that onDisable and onDestroy hooks can still reach this
    // World through current().
    shutdown();
    g_current = nullptr;
}

void World::shutdown() {
    std::vector<Object*> all;
    for (GameObject* r : roots()) all.push_back(r);
    destroyNow(all);
    for (RoutineEntry& r : m_routines) r.cancelled = true;
    sweepRoutines();
    m_invokes.clear();
    m_pendingDestroy.clear();
}

World& World::current() {
    assert(g_current && "No World exists. Create one before touching objects.");
    return *g_current;
}

bool World::exists() { return g_current != nullptr; }

GameObject* World::createObject(std::string name, Transform* parent) {
    m_objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject* o = m_objects.back().get();
    o->m_serial = m_nextSerial++;
    o->m_transform = o->addComponent<Transform>();
    o->m_transform->m_transform = o->m_transform;
    if (parent) o->m_transform->setParent(parent, false);
    return o;
}

void World::registerComponent(Component& c) {
    ++s_treeRevision;
    GameObject& o = c.gameObject();
    if (&c.type() == &Transform::staticType()) {
        c.m_awoken = c.m_started = true;
        c.m_running = o.activeInHierarchy();
        return;
    }
    c.m_order = ++m_nextOrder;
    // Left asleep when hooks are held or the object is inactive; awaken or propagateActive can
    // call awake later.
    if (m_holdHooks || !o.activeInHierarchy()) return;
    // Set before the call, so that an awake which switches its own object off and on does not make
    // propagateActive call awake a second time.
    c.m_awoken = true;
    c.awake();
    if (c.m_enabled && o.activeInHierarchy()) setRunning(c, true);
}

// Keeps m_running, the passes and the enable hooks in step; asking for the present state does
// nothing. As the flag changes before the hook, an onEnable that disables its own component comes
// back in here, finds it running and gets the matching onDisable.
void World::setRunning(Component& c, bool running) {
    if (c.m_running == running || c.m_dying) return;
    c.m_running = running;
    ++s_treeRevision;
    // Passes first: a hook that switches the component back takes it out (or in) again.
    if (running) {
        setInPasses(c, true);
        c.onEnable();
    } else {
        setInPasses(c, false);
        c.onDisable();
    }
}

void World::setInPasses(Component& c, bool in) {
    auto put = [&](HookList& list) {
        if (in)
            list.add(c);
        else
            list.remove(c);
    };
    // The list a component sits in depends on m_started, so that flag must not change while it is
    // listed, or a later removal would look in the wrong place.
    if (!c.m_started) return put(m_pendingStart);
    const unsigned char hooks = c.type().hooks();
    if (hooks & ComponentType::FixedHook) put(m_fixedList);
    if (hooks & ComponentType::UpdateHook) put(m_updateList);
    if (hooks & ComponentType::LateHook) put(m_lateList);
}

void World::awaken(GameObject& root) {
    // Collect first: creation hooks may add objects under this root.
    std::vector<Ref<GameObject>> tree;
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        tree.emplace_back(&t->gameObject());
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    for (const Ref<GameObject>& ref : tree) {
        GameObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        // By index with the size read afresh, as awake may add a component to this object and move
        // the vector's storage.
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            if (c->m_awoken || c->m_dying) continue;
            c->m_awoken = true;
            c->awake();
            if (c->m_enabled && o->activeInHierarchy()) setRunning(*c, true);
        }
    }
}

void World::propagateActive(GameObject& o) {
    Transform* parent = o.transform().parent();
    // The whole subtree changes first, then its hooks run: a creation hook that looks for its children
    // finds them active, as it would had the tree been active from the start.
    std::vector<Ref<GameObject>> changed;
    setActiveInHierarchy(o, parent ? parent->gameObject().activeInHierarchy() : true, changed);
    if (m_holdHooks) return;
    for (const Ref<GameObject>& ref : changed) {
        GameObject* g = ref.get();
        if (!g || g->m_dying) continue;
        // A hook before this one may have switched the object again; its state now is what counts.
        const bool now = g->m_activeInHierarchy;
        // Starts at 1 because slot 0 is the Transform, whose running flag setActiveInHierarchy has
        // already set.
        for (std::size_t i = 1; i < g->m_components.size(); ++i) {
            Component* c = g->m_components[i].get();
            if (now) {
                if (!c->m_awoken) {
                    c->m_awoken = true;
                    c->awake();
                }
                if (c->m_enabled && g->m_activeInHierarchy) setRunning(*c, true);
            } else {
                setRunning(*c, false);
                // Routines end for good when the object goes inactive and do not pick up again
                // when it comes back; delayed calls stay in m_invokes.
                stopRoutines(*c);
            }
        }
    }
}

void World::setActiveInHierarchy(GameObject& o, bool parentActive, std::vector<Ref<GameObject>>& changed) {
    const bool now = o.m_activeSelf && parentActive;
    if (now != o.m_activeInHierarchy) {
        ++s_treeRevision;
        o.m_activeInHierarchy = now;
        o.m_transform->m_running = now;
        changed.emplace_back(&o);
    }
    for (std::size_t i = 0; i < o.m_transform->children().size(); ++i)
        setActiveInHierarchy(o.m_transform->children()[i]->gameObject(), o.m_activeInHierarchy, changed);
}

void World::destroy(GameObject* object, float delay) {
    // Kept by id, as the object may be gone when its time comes. Even with no delay it lives until
    // removeDestroyed near the end of the frame: destroyed in update, it is still there for
    // lateUpdate and draw.
    if (object) m_pendingDestroy.push_back({object->id(), Time::time + delay});
}

void World::destroy(Component* component, float delay) {
    if (!component) return;
    if (&component->type() == &Transform::staticType()) {
        Log::error("Cannot destroy the Transform of " + component->gameObject().name() + "; destroy the object");
        return;
    }
    m_pendingDestroy.push_back({component->id(), Time::time + delay});
}

void World::destroyImmediate(GameObject* object) {
    if (object) destroyNow({object});
}

void World::destroyImmediate(const std::vector<GameObject*>& objects) {
    destroyNow(std::vector<Object*>(objects.begin(), objects.end()));
}

void World::clearScene(const std::vector<GameObject*>& keep) {
    // A set, not a search of the list for each root: a scene may have a hundred thousand of them.
    const std::unordered_set<const GameObject*> kept(keep.begin(), keep.end());
    std::vector<Object*> doomed;
    // Only roots are looked at, so a persistent mark on an object below a doomed root does not
    // save it.
    for (GameObject* r : roots())
        if (!r->m_persistent && !kept.contains(r)) doomed.push_back(r);
    destroyNow(doomed);
}

void World::notifySceneLoaded() {
    for (System* s : m_systems) s->sceneLoaded();
}

void World::flushSystems() {
    for (System* s : m_systems) s->flush();
}

// Works in stages over the whole batch: collect, switch off, call onDestroy, unlink, free. The
// onDisable hooks therefore run before the batch's first onDestroy, while the other targets are
// still in place.
void World::destroyNow(const std::vector<Object*>& targets) {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    for (Object* t : targets) {
        if (auto* o = dynamic_cast<GameObject*>(t)) {
            if (o->m_dying) continue;
            std::vector<Transform*> stack{&o->transform()};
            while (!stack.empty()) {
                Transform* tr = stack.back();
                stack.pop_back();
                GameObject& g = tr->gameObject();
                if (g.m_dying) continue;
                // Marked while collecting, so that naming both a parent and its child takes the
                // child once.
                g.m_dying = true;
                objects.push_back(&g);
                for (auto& c : g.m_components) components.push_back(c.get());
                for (Transform* ch : tr->children()) stack.push_back(ch);
            }
        } else if (auto* c = dynamic_cast<Component*>(t)) {
            if (!c->m_dying && !c->gameObject().m_dying) components.push_back(c);
        }
    }
    if (components.empty()) return;
    ++s_treeRevision;
    for (Component* c : components) {
        if (c->m_running && &c->type() != &Transform::staticType()) {
            c->m_running = false;
            setInPasses(*c, false);
            c->onDisable();
        }
    }
    for (Component* c : components) {
        // A component that never got awake gets no onDestroy either.
        if (c->m_awoken && &c->type() != &Transform::staticType()) c->onDestroy();
        c->m_dying = true;
        stopRoutines(*c);
    }
    // Destroys the cancelled routines while their owners are still in memory, as a routine's
    // locals may refer to the owner when they are destroyed.
    sweepRoutines();
    for (GameObject* o : objects) {
        Transform* p = o->transform().parent();
        // Only a surviving parent needs to forget the child; inside a dying tree the lists go with
        // their owners, which saves a search for each object.
        if (p && !p->gameObject().m_dying) std::erase(p->m_children, o->m_transform);
    }
    for (Component* c : components) {
        GameObject& o = c->gameObject();
        if (!o.m_dying) std::erase_if(o.m_components, [c](const auto& u) { return u.get() == c; });
    }
    // Must come before the objects are freed, since the tag lists hold bare pointers and are
    // searched by m_serial.
    for (GameObject* o : objects) retag(*o, o->m_tag, GameObject::kUntagged);
    if (!objects.empty()) std::erase_if(m_objects, [](const auto& o) { return o->m_dying; });
}

// Moves an object between the tag lists without touching o.m_tag; `from` must be the tag it is
// listed under. Lists stay in order of creation, which the binary search for removal depends on:
// with serials 3 and 9 listed, 5 goes between them. Untagged objects are not listed.
void World::retag(GameObject& o, std::string_view from, std::string_view to) {
    const auto bySerial = [](const GameObject* a, const GameObject* b) { return a->m_serial < b->m_serial; };
    if (from != GameObject::kUntagged) {
        if (auto it = m_tagged.find(from); it != m_tagged.end()) {
            std::vector<GameObject*>& list = it->second;
            auto at = std::lower_bound(list.begin(), list.end(), &o, bySerial);
            if (at != list.end() && *at == &o) list.erase(at);
            if (list.empty()) m_tagged.erase(it);
        }
    }
    if (to != GameObject::kUntagged) {
        auto it = m_tagged.find(to);
        if (it == m_tagged.end()) it = m_tagged.emplace(std::string(to), std::vector<GameObject*>{}).first;
        std::vector<GameObject*>& list = it->second;
        list.insert(std::upper_bound(list.begin(), list.end(), &o, bySerial), &o);
    }
}

// Null both when no object has the tag and for the untagged tag. The list includes inactive
// objects and is the live one, so a retag or removal changes it under the caller.
const std::vector<GameObject*>* World::tagged(std::string_view tag) const {
    auto it = m_tagged.find(tag);
    return it == m_tagged.end() ? nullptr : &it->second;
}

void World::removeDestroyed() {
    if (m_pendingDestroy.empty()) return;
    std::vector<Object*> due;
    std::erase_if(m_pendingDestroy, [&](const PendingDestroy& p) {
        Object* o = Object::lookup(p.target);
        if (!o) return true;
        if (Time::time + kTimeEpsilon < p.due) return false;
        due.push_back(o);
        return true;
    });
    // Called after the queue has been gone through, as onDestroy may call destroy() and add to it;
    // what it adds waits for a later removal.
    destroyNow(due);
}

GameObject* World::find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        // Only the first match is tested for activity: an inactive one gives null even if another
        // object with the same path is active.
        GameObject* o = findPath(name);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    for (const auto& o : m_objects)
        if (!o->m_dying && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

// Takes inactive objects too. When a root of the right name lacks the rest of the path, the next
// root of that name is tried, unlike the levels below it in Transform::find.
GameObject* World::findPath(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& o : m_objects) {
        if (o->m_dying || o->transform().parent() || o->name() != rootName) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    if (tag == GameObject::kUntagged) {
        for (const auto& o : m_objects)
            if (!o->m_dying && o->activeInHierarchy() && o->tag() == tag) return o.get();
        return nullptr;
    }
    if (const std::vector<GameObject*>* list = tagged(tag))
        for (GameObject* o : *list)
            if (!o->m_dying && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> World::findObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    if (tag == GameObject::kUntagged) {
        for (const auto& o : m_objects)
            if (!o->m_dying && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
        return out;
    }
    if (const std::vector<GameObject*>* list = tagged(tag))
        for (GameObject* o : *list)
            if (!o->m_dying && o->activeInHierarchy()) out.push_back(o);
    return out;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : m_objects)
        if (!o->transform().parent() && !o->m_dying) out.push_back(o.get());
    return out;
}

// Delayed calls

void World::addInvoke(Component& c, std::string_view op, double delay, double every) {
    if (!c.type().op(op)) {
        Log::error("Invoke: " + c.type().name() + " has no operation named " + std::string(op));
        return;
    }
    // A negative `every` means one call, 0 a call each frame, and more an interval in seconds. The
    // order number identifies the entry and settles ties between equal times.
    m_invokes.push_back({Ref<Component>(&c), std::string(op), Time::time + delay, every, m_invokeOrder++});
}

void World::cancelInvokes(const Component& c, std::string_view op, bool all) {
    std::erase_if(m_invokes, [&](const Invocation& i) { return i.target.id() == c.id() && (all || i.op == op); });
}

bool World::invoking(const Component& c, std::string_view op, bool any) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(),
                       [&](const Invocation& i) { return i.target.id() == c.id() && (any || i.op == op); });
}

void World::runInvokes() {
    if (m_invokes.empty() || Time::effectiveScale() == 0.0f) return;
    // The due calls are picked before the first one runs, so a call added meanwhile waits for the
    // next frame even with no delay.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const Invocation& i : m_invokes)
        if (Time::time + kTimeEpsilon >= i.due) due.emplace_back(i.due, i.order);
    std::sort(due.begin(), due.end());
    // Entries are found again by number, since a called operation may add or cancel calls and move
    // the vector's storage.
    auto findOrder = [this](std::uint64_t order) {
        return std::find_if(m_invokes.begin(), m_invokes.end(), [order](const Invocation& i) { return i.order == order; });
    };
    for (const auto& [when, order] : due) {
        for (;;) {
            auto it = findOrder(order);
            if (it == m_invokes.end()) break;
            Component* c = it->target.get();
            if (!c) {
                m_invokes.erase(it);
                break;
            }
            // Copied, as the operation may cancel its own entry while it runs.
            std::string op = it->op;
            c->call(op);
            // The call may have cancelled or added delayed calls.
            it = findOrder(order);
            if (it == m_invokes.end()) break;
            if (it->every < 0.0) {
                m_invokes.erase(it);
                break;
            }
            if (it->every <= 0.0) {
                it->due = Time::time + kTimeEpsilon * 4;  // every frame, once
                break;
            }
            // Counted from the last due time, not from now, so lateness does not add up. With an
            // interval of 0.1, a due time of 1.0 and the clock at 1.25, the loop calls for 1.0,
            // 1.1 and 1.2 at once and leaves 1.3 for later.
            it->due += it->every;
            if (Time::time + kTimeEpsilon < it->due) break;
        }
    }
}

// Routines

void World::addRoutine(Component& c, Routine::Handle h) {
    if (!h) return;
    if (!c.gameObject().activeInHierarchy()) {
        Log::error("A routine could not start because " + c.gameObject().name() + " is inactive");
        h.destroy();
        return;
    }
    m_routines.push_back({h, Ref<Component>(&c)});
    // A routine may start another, whose first part runs right here. The outer handle is put back
    // before the sweep so that it is still spared there.
    Routine::Handle outer = m_runningRoutine;
    m_runningRoutine = h;
    h.resume();
    m_runningRoutine = outer;
    sweepRoutines();
}

void World::stopRoutines(const Component& c) {
    // Only marks them: a routine may be stopping itself, and its frame cannot be destroyed while
    // it runs.
    for (RoutineEntry& r : m_routines)
        if (r.owner.id() == c.id()) r.cancelled = true;
}

void World::sweepRoutines() {
    std::erase_if(m_routines, [this](RoutineEntry& r) {
        if (r.handle == m_runningRoutine) return false;
        if (!r.cancelled && !r.handle.done() && r.owner.get()) return false;
        r.handle.destroy();
        return true;
    });
}

void World::runRoutines() {
    const bool timeStopped = Time::effectiveScale() == 0.0f;
    for (std::size_t i = 0, n = m_routines.size(); i < n; ++i) {
        RoutineEntry& r = m_routines[i];
        if (r.cancelled || r.handle.done()) continue;
        Component* owner = r.owner.get();
        if (!owner || owner->m_dying) {
            r.cancelled = true;
            continue;
        }
        const Routine::promise_type& p = r.handle.promise();
        // minFrame and resumeAt must both be reached. With time stopped, a routine with waitsTime
        // set stays suspended even past resumeAt, while one without it can still go on.
        if (Time::frameCount < p.minFrame || (p.waitsTime && timeStopped) || Time::time + kTimeEpsilon < p.resumeAt)
            continue;
        Routine::Handle h = r.handle;  // the vector may grow while it runs
        m_runningRoutine = h;
        h.resume();
        m_runningRoutine = nullptr;
    }
    sweepRoutines();
}

// The frame

void World::runStarts() {
    // What these starts make waits for the next frame's.
    m_pendingStart.run(
        [this](Component& c) {
            // Removed while m_started is still false, so that the pending list is the one
            // searched. It joins the passes before start runs, so a start that disables its own
            // component takes it out again.
            m_pendingStart.remove(c);
            c.m_started = true;
            setInPasses(c, true);
            c.start();
        },
        m_nextOrder);
}

void World::runFixedSteps() {
    const double step = Time::fixedDeltaTime;
    // 0.333 / 0.02 is 16.65, so a frame runs at most 16 steps; the small addition guards a ratio
    // that should be whole but rounds just below.
    const int maxSteps = static_cast<int>(Time::maximumDeltaTime / Time::fixedDeltaTime + 1e-6);
    m_fixedAccumulator += Time::deltaTime;
    int steps = 0;
    const float frameDelta = Time::deltaTime;
    const double frameTime = Time::time;
    // A frame of 0.05 s runs two steps and leaves 0.01; the next such frame then has 0.06 and runs
    // three.
    while (m_fixedAccumulator + kTimeEpsilon >= step && steps < maxSteps) {
        m_fixedAccumulator -= step;
        ++steps;
        Time::fixedTime += step;
        // Hooks in a step see the fixed clock as Time::time, so delays given to destroy or
        // addInvoke there count from it. Both frame values are put back after the loop.
        Time::time = Time::fixedTime;
        Time::deltaTime = Time::fixedDeltaTime;
        Time::inFixedStep = true;
        m_fixedList.run([](Component& c) { c.fixedUpdate(); });
        for (System* s : m_systems) s->physicsStep(Time::fixedDeltaTime);
        Time::inFixedStep = false;
        for (System* s : m_systems) s->fixedStepDone();
    }
    // Time that did not fit in this frame's steps is dropped, keeping the phase of the remainder.
    if (steps == maxSteps) m_fixedAccumulator = std::fmod(m_fixedAccumulator, step);
    Time::deltaTime = frameDelta;
    Time::time = frameTime;
}

void World::frame(double realDt) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
    const Clock::time_point begin = Clock::now();
    ++Time::frameCount;
    Time::unscaledDeltaTime = static_cast<float>(realDt);
    Time::unscaledTime += realDt;
    // Capped before scaling: a 1 s stall at timeScale 0.5 advances game time by 0.1665 s, while
    // the unscaled clocks take the whole second.
    Time::deltaTime = static_cast<float>(std::min(realDt, static_cast<double>(Time::maximumDeltaTime))) * Time::effectiveScale();
    Time::time += Time::deltaTime;

    for (System* s : m_systems) s->sampleInput();                                // 1
    for (System* s : m_systems) s->applyLoads();                                 // 2
    // After the loads, so that components they bring in can start before this frame's fixed steps
    // and updates.
    runStarts();                                                                 // 3
    const Clock::time_point physicsBegin = Clock::now();
    runFixedSteps();                                                             // 4
    const Clock::time_point physicsEnd = Clock::now();
    m_updateList.run([](Component& c) { c.update(); });                          // 5
    runInvokes();                                                                // 6
    runRoutines();
    for (System* s : m_systems) s->navigate(Time::deltaTime);                    // 7
    for (System* s : m_systems) s->animate(Time::deltaTime);
    m_lateList.run([](Component& c) { c.lateUpdate(); });                        // 8
    const Clock::time_point drawBegin = Clock::now();
    redraw();                                                                    // 9
    const Clock::time_point drawEnd = Clock::now();
    removeDestroyed();
    for (System* s : m_systems) s->endFrame();
    m_lastCost.physics = seconds(physicsBegin, physicsEnd);
    m_lastCost.draw = seconds(drawBegin, drawEnd);
    // Whatever is neither physics nor draw, so it includes starts, the systems' other steps and
    // the removals.
    m_lastCost.update = seconds(begin, Clock::now()) - m_lastCost.physics - m_lastCost.draw;
}

void World::redraw() {
    for (System* s : m_systems) s->draw();
}

}  // namespace stin
