#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"

namespace stin {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;

// Game behaviour attached to an object. The hooks are called by the frame loop in its documented order.
class Component : public Object {
public:
    ~Component() override;
    virtual const ComponentType& type() const = 0;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const { return *m_transform; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return m_running; }

    // Hooks. The per-step, per-frame and after-update ones cost nothing when a class does not override
    // them (its type declaration notes which it does, so keep overrides public).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    // A pointer (the free mouse or a finger) pressed on one of this object's colliders.
    virtual void onMouseDown() {}

    // Delayed calls of operations registered by name; they run in game time.
    void invoke(std::string_view op, float delay);
    void invokeRepeating(std::string_view op, float delay, float every);
    void cancelInvoke(std::string_view op);
    void cancelInvoke();
    bool isInvoking(std::string_view op) const;
    bool isInvoking() const;

    // Routines run until their first wait at once, then resume in step 6 of later frames.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    // Calls a registered operation on this component; false when the class has none of that name.
    bool call(std::string_view op, const Arg& arg = {});

    template <class T>
    T* getComponent() const;  // defined in GameObject.h

private:
    friend class GameObject;
    friend class World;
    friend class HookList;

    GameObject* m_gameObject = nullptr;
    Transform* m_transform = nullptr;  // its object's, kept here: read far more often than the object
    std::uint64_t m_order = 0;  // when it was added to its object, among all components of the world
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_running = false;  // onEnable delivered and not yet undone by onDisable
    bool m_dying = false;
};

}  // namespace stin
