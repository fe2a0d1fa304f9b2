/*
 * Writes the hooks and routine steps of the test components into one list shared by the whole
 * program. note() stamps each entry with the current frame and the component's label, and
 * eventsOf() picks out one label's entries in the order they happened.
 */
#include "support/Recorder.h"

#include "platform/core/Random.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace stin::test {

// Built on first use and not emptied here, so entries stay from one test to the next unless the
// test clears the list.
std::vector<Event>& events() {
    static std::vector<Event> e;
    return e;
}

std::vector<std::string> eventsOf(const std::string& who) {
    std::vector<std::string> out;
    for (const Event& e : events())
        if (e.who == who) out.push_back(e.what);
    return out;
}

void Recorder::describe(TypeBuilder<Recorder>& t) {
    // received and lastArg are not described as fields; tests read them from the C++ object.
    STIN_FIELDS(t, label, startRoutineAtStart, routineWait, invokeAtStart, pings);
    t.op("ping", &Recorder::ping);
    t.op("hit", &Recorder::hit);
}
STIN_REGISTER_COMPONENT(Recorder)

void Recorder::note(const std::string& what) { events().push_back({Time::frameCount, what, label}); }

// "start" is noted first, so it precedes whatever the ping and the routine add.
void Recorder::start() {
    note("start");
    if (invokeAtStart) invoke("ping", 0.0f);
    if (startRoutineAtStart) startRoutine(routine());
}

Routine Recorder::routine() {
    note("routine-begin");
    co_await nextFrame();
    note("routine-next");
    co_await wait(routineWait);
    note("routine-waited");
}

void AllKinds::describe(TypeBuilder<AllKinds>& t) {
    STIN_FIELDS(t, flag, count, speed, text, v2, v3, rot, tint, mask, mood, target, recorder, weights,
                targets);
}
STIN_REGISTER_COMPONENT(AllKinds)

void RandomWalker::describe(TypeBuilder<RandomWalker>& t) { STIN_FIELDS(t, steps); }
STIN_REGISTER_COMPONENT(RandomWalker)

void RandomWalker::update() {
    // Braced arguments are evaluated left to right, so the float draw comes before the integer
    // draw in every frame and a seed gives the same walk.
    ++steps;
    transform().translate({Random::range(-1.0f, 1.0f), 0.0f, static_cast<float>(Random::range(0, 3))});
}

}  // namespace stin::test
