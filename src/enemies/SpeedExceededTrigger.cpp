/*
 * Compares the positions of tagged objects between evaluations to find one that moved too fast
 * near the enemy. Evaluate stores a position for each object it passes and, on a hit, starts
 * TrackSpeeder, which keeps a tagged marker on the speeder until its time runs out. Init forgets
 * the positions, so the first evaluation after it can only record.
 */
#include "enemies/SpeedExceededTrigger.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace stin {

void SpeedExceededTrigger::describe(TypeBuilder<SpeedExceededTrigger>& t) {
    STIN_FIELDS(t, speedThreshold, speedObjectsTag, seekObjectTag, maxDistanceFromAI, keepSeekObjectAliveDuration,
                previousCheckTime, timeTotal);
}
STIN_REGISTER_COMPONENT(SpeedExceededTrigger)

void SpeedExceededTrigger::Init(AIBehaviors&) {
    gameObjectPreviousPositions.clear();
    previousCheckTime = static_cast<float>(Time::time);
}

// The result points into the vector, so it holds only until an entry is added or erased.
Vector3* SpeedExceededTrigger::previousPosition(const GameObject& o) {
    std::erase_if(gameObjectPreviousPositions, [](const auto& e) { return !e.first; });
    for (auto& [object, at] : gameObjectPreviousPositions)
        if (object.get() == &o) return &at;
    return nullptr;
}

bool SpeedExceededTrigger::Evaluate(AIBehaviors&) {
    const float now = static_cast<float>(Time::time);
    const float interval = now - previousCheckTime;
    const Vector3 self = transform().position();
    const float reach = maxDistanceFromAI * maxDistanceFromAI;
    for (GameObject* o : gameObject().world().findObjectsWithTag(speedObjectsTag)) {
        const Vector3 p = o->transform().position();
        Vector3* q = previousPosition(*o);
        // Both sides are squared, which spares a root: 3 units in 0.5 s gives 9 / 0.25 = 36, over
        // a threshold of 5 (25).
        if (q && (p - self).sqrMagnitude() < reach) {
            const float moved = (p - *q).sqrMagnitude();
            // Over no time at all, any move is too fast and standing still is not.
            const bool tooFast = interval > 0.0f ? moved / (interval * interval) > speedThreshold * speedThreshold
                                                 : moved > 0.0f;
            if (tooFast) {
                startRoutine(TrackSpeeder(o));
                return true;
            }
        }
        // Objects out of reach are recorded too, so they can be measured as soon as they come
        // near.
        if (q)
            *q = p;
        else
            gameObjectPreviousPositions.emplace_back(o, p);
    }
    previousCheckTime = now;
    timeTotal += interval;
    return false;
}

// The Ref is taken by value because the routine outlives the call that started it.
Routine SpeedExceededTrigger::TrackSpeeder(Ref<GameObject> speeder) {
    World& world = gameObject().world();
    GameObject* marker = world.createObject("Speed Seek Object");
    marker->setTag(seekObjectTag);
    world.destroy(marker, keepSeekObjectAliveDuration);
    Ref<GameObject> kept = marker;
    const double until = Time::time + keepSeekObjectAliveDuration;
    while (Time::time < until && kept) {
        // If the speeder is gone, the marker waits at its last place.
        if (GameObject* s = speeder.get()) kept->transform().setPosition(s->transform().position());
        co_await nextFrame();
    }
}

}  // namespace stin
