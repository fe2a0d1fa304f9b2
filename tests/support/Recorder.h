/*
 * Declares the shared event list and the components that tests put into a world. Recorder turns
 * each engine hook into an entry of that list, AllKinds only carries data, and RandomWalker
 * changes its transform from random numbers. A test sets the public fields, runs frames and then
 * reads the list or the fields.
 */
#pragma once
// Test components: one that records every hook it sees, one with a field of every kind.
#include <string>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace stin::test {

struct Event {
    long frame;
    std::string what;
    std::string who;
};
std::vector<Event>& events();
std::vector<std::string> eventsOf(const std::string& who);

// Entries are told apart by label alone: two recorders left at the default "r" are merged by
// eventsOf("r").
class Recorder : public Component {
    STIN_COMPONENT(Recorder)
    static void describe(TypeBuilder<Recorder>& t);

    std::string label = "r";
    bool startRoutineAtStart = false;
    // Seconds passed to wait() in routine(), between "routine-next" and "routine-waited".
    float routineWait = 0.05f;
    bool invokeAtStart = false;
    int pings = 0;
    int received = 0;
    float lastArg = 0.0f;

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override;
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    // Appears in the list as "invoke", not "ping".
    void ping() {
        ++pings;
        note("invoke");
    }
    // Adds nothing to the list; a call shows only in received and lastArg, which keeps the latest
    // amount.
    void hit(float amount) {
        ++received;
        lastArg = amount;
    }
    Routine routine();
    void note(const std::string& what);
};

// The gap is useful: Angry is the second name but has the value 3, so mixing up position and value
// shows.
enum class Mood { Calm = 0, Angry = 3 };

class AllKinds : public Component {
    STIN_COMPONENT(AllKinds)
    static void describe(TypeBuilder<AllKinds>& t);

    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string text;
    Vector2 v2;
    Vector3 v3;
    Quaternion rot;
    Color tint = Color::white();
    LayerMask mask;
    Mood mood = Mood::Calm;
    Ref<GameObject> target;
    // Refers to a component, where target refers to a game object.
    Ref<Recorder> recorder;
    std::vector<float> weights;
    std::vector<Ref<GameObject>> targets;
};

// Moves by a random step each frame: a run that depends on the seed.
class RandomWalker : public Component {
    STIN_COMPONENT(RandomWalker)
    static void describe(TypeBuilder<RandomWalker>& t);
    void update() override;
    int steps = 0;
};

}  // namespace stin::test
