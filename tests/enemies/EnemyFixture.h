/*
 * Lets a test assemble an enemy piece by piece and step it by hand. enemy() comes first, because
 * state() and trigger() put their components on the holder it creates. The test then sets fields
 * and calls frame(), and reads back what the machine asked for with logOf(). All probes write to
 * one static log, which the fixture's constructor clears so that no test sees the entries of
 * another.
 */
#pragma once
// A world with physics and navigation, an enemy machine with probe states and triggers on a states
// holder, and players; the probes log what the machine asks of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/AIBehaviors.h"
#include "enemies/BaseTrigger.h"
#include "enemies/CooldownableState.h"
#include "platform/core/World.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace stin::test {

// What the probes saw, as "Name:Init", "Name:Action" ... in order.
std::vector<std::string>& probeLog();

// A state that does nothing but log. The test decides through reason and rotates what it answers
// to the machine.
class ProbeState : public BaseState {
    STIN_COMPONENT(ProbeState)
    bool reason = true;
    bool rotates = false;
    void Init(AIBehaviors&) override { note("Init"); }
    bool Reason(AIBehaviors&) override {
        note("Reason");
        return reason;
    }
    void Action(AIBehaviors&) override { note("Action"); }
    void StateEnded(AIBehaviors&) override { note("StateEnded"); }
    bool RotatesTowardTarget() override { return rotates; }
    // Uses the name at the time of the call, so a state must be named before the machine first
    // calls it. state() sees to that.
    void note(const char* what) { probeLog().push_back(name + ":" + what); }
};

// Takes its cooldown from the base class. Unlike ProbeState it does not log Reason, so expected
// logs for the two differ.
class ProbeCooldownState : public CooldownableState {
    STIN_COMPONENT(ProbeCooldownState)
    bool reason = true;
    void Init(AIBehaviors&) override { note("Init"); }
    bool Reason(AIBehaviors&) override { return reason; }
    void Action(AIBehaviors&) override { note("Action"); }
    void StateEnded(AIBehaviors&) override { note("StateEnded"); }
    void note(const char* what) { probeLog().push_back(name + ":" + what); }
};

// Logs under its label, not a name. Evaluate() answers with a fixed result, and Init calls are
// counted in inits instead of being logged.
class ProbeTrigger : public BaseTrigger {
    STIN_COMPONENT(ProbeTrigger)
    std::string label = "t";
    bool result = false;
    bool invertible = true;
    int inits = 0;
    void Init(AIBehaviors&) override { ++inits; }
    bool Evaluate(AIBehaviors&) override {
        probeLog().push_back(label + ":Evaluate");
        return result;
    }
    bool CanInvertResult() override { return invertible; }
};

class EnemyTest : public ::testing::Test {
protected:
    EnemyTest() : physics(world), nav(world) {
        world.addSystem(&physics);
        world.addSystem(&nav);
        probeLog().clear();
    }

    GameObject* wall(const Vector3& centre, const Vector3& size) {
        GameObject* o = world.createObject("Wall");
        o->transform().setPosition(centre);
        o->addComponent<BoxCollider>()->setSize(size);
        return o;
    }
    // Has no collider, so a test whose player must be touched adds one.
    GameObject* player(const Vector3& at, const std::string& name = "Player") {
        GameObject* o = world.createObject(name);
        o->setTag("Player");
        o->transform().setPosition(at);
        return o;
    }
    // An enemy facing +z with an empty machine; its states live on its child "States".
    AIBehaviors* enemy(const Vector3& at = {}) {
        GameObject* o = world.createObject("Enemy");
        o->transform().setPosition(at);
        // Each call points machine and holder at the new enemy, so later states and triggers go to
        // that one.
        machine = o->addComponent<AIBehaviors>();
        holder = world.createObject("States", &o->transform());
        machine->statesGameObject = holder;
        return machine;
    }
    template <class T>
    T* state(const std::string& name, bool listed = true) {
        T* s = holder->addComponent<T>();
        s->name = name;
        // An unlisted state sits on the holder but is unknown to the machine's list, which lets a
        // test offer a state the machine does not own.
        if (listed) machine->states.emplace_back(s);
        return s;
    }
    // The trigger is placed on the holder and given its target state, but not attached to a state
    // or to the machine. The caller does that.
    ProbeTrigger* trigger(const std::string& label, bool result, BaseState* to) {
        auto* t = holder->addComponent<ProbeTrigger>();
        t->label = label;
        t->result = result;
        t->transitionState = to;
        return t;
    }
    // By default a frame is 1/60 s, so frame(60) runs one second.
    void frame(int n = 1, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    // Compares the start of each entry, so "Go" also finds "Gone:Init". Include the colon to get a
    // single probe.
    std::vector<std::string> logOf(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& s : probeLog())
            if (s.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }

    // Declared before physics and nav, which are constructed from it: members are built in this
    // order and destroyed in reverse, so the world outlives both.
    World world;
    PhysicsWorld physics;
    Navigation nav;
    AIBehaviors* machine = nullptr;
    GameObject* holder = nullptr;
};

}  // namespace stin::test
