#include "support/Recorder.h"

#include "platform/core/Random.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace stin::test {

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
    t.field("label", &Recorder::label);
    t.field("startRoutineAtStart", &Recorder::startRoutineAtStart);
    t.field("routineWait", &Recorder::routineWait);
    t.field("invokeAtStart", &Recorder::invokeAtStart);
    t.field("pings", &Recorder::pings);
    t.op("ping", &Recorder::ping);
    t.op("hit", &Recorder::hit);
}
STIN_REGISTER_COMPONENT(Recorder)

void Recorder::note(const std::string& what) { events().push_back({Time::frameCount, what, label}); }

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
    t.field("flag", &AllKinds::flag);
    t.field("count", &AllKinds::count);
    t.field("speed", &AllKinds::speed);
    t.field("text", &AllKinds::text);
    t.field("v2", &AllKinds::v2);
    t.field("v3", &AllKinds::v3);
    t.field("rot", &AllKinds::rot);
    t.field("tint", &AllKinds::tint);
    t.field("mask", &AllKinds::mask);
    t.field("mood", &AllKinds::mood);
    t.field("target", &AllKinds::target);
    t.field("recorder", &AllKinds::recorder);
    t.field("weights", &AllKinds::weights);
    t.field("targets", &AllKinds::targets);
}
STIN_REGISTER_COMPONENT(AllKinds)

void RandomWalker::describe(TypeBuilder<RandomWalker>& t) { t.field("steps", &RandomWalker::steps); }
STIN_REGISTER_COMPONENT(RandomWalker)

void RandomWalker::update() {
    ++steps;
    transform().translate({Random::range(-1.0f, 1.0f), 0.0f, static_cast<float>(Random::range(0, 3))});
}

}  // namespace stin::test
