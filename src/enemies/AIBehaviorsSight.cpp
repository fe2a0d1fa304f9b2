// Where the enemy's eye is and which player it sees.
#include "enemies/AIBehaviors.h"
#include "platform/core/Random.h"

namespace stin {

// The override wins over the enemy's own eye. With neither, eyePosition is added along the world
// axes, so it does not follow the enemy's rotation.
Vector3 AIBehaviors::GetSightPosition(Transform* sightTransformOverride) const {
    Transform* eye = sightTransformOverride ? sightTransformOverride : sightTransform.get();
    if (!eye) return transform().position() + eyePosition;
    return eye->position();
}

Vector3 AIBehaviors::GetSightDirection(Transform* sightTransformOverride) const {
    if (sightTransformOverride) return sightTransformOverride->forward();
    if (Transform* eye = sightTransform.get()) return eye->forward();
    return transform().forward();
}

Transform* AIBehaviors::GetClosestPlayer(const Players& playerTransforms) const {
    float squareDistance = 0.0f;
    return GetClosestPlayer(playerTransforms, squareDistance);
}

Transform* AIBehaviors::GetClosestPlayer(const Players& playerTransforms, float& squareDistance) const {
    // Infinity lets the first player present win the comparison, and it is what the caller gets,
    // along with null, when the list holds no one.
    squareDistance = Mathf::Infinity;
    Transform* closest = nullptr;
    for (const Ref<Transform>& p : playerTransforms) {
        Transform* player = p.get();
        if (!player) continue;
        float d2 = (player->position() - thisPos).sqrMagnitude();
        // Strictly nearer: on a tie the earlier player stays.
        if (d2 < squareDistance) {
            squareDistance = d2;
            closest = player;
        }
    }
    return closest;
}

Transform* AIBehaviors::GetClosestPlayerWithinSight(const Players& playerTransforms) const {
    // This short form leaves the random falloff out, so the same scene gives the same answer,
    // whatever useSightFalloff says.
    return GetClosestPlayerWithinSight(playerTransforms, false, nullptr);
}

Transform* AIBehaviors::GetClosestPlayerWithinSight(const Players& playerTransforms, bool includeSightFalloff,
                                                    Transform* sightTransformOverride) const {
    float squareDistance = 0.0f;
    return GetClosestPlayerWithinSight(playerTransforms, squareDistance, includeSightFalloff, sightTransformOverride);
}

// A player must pass distance, angle, optional falloff and a clear line, in that order. Distance
// and angle are taken from thisPos, while the line starts at the eye. With the defaults the limit
// is 50 * 50 = 2500 and half the field of view is 90 degrees; a player exactly on either limit is
// not seen.
Transform* AIBehaviors::GetClosestPlayerWithinSight(const Players& playerTransforms, float& squareDistance,
                                                    bool includeSightFalloff, Transform* sightTransformOverride) const {
    squareDistance = Mathf::Infinity;
    Transform* eyeObject = sightTransformOverride ? sightTransformOverride : sightTransform.get();
    const float limit = sightDistance * sightDistance;
    const float halfFov = sightFOV / 2.0f;
    const Vector3 forward = eyeObject ? eyeObject->forward() : transform().forward();
    Transform* seen = nullptr;
    for (const Ref<Transform>& p : playerTransforms) {
        Transform* player = p.get();
        if (!player) continue;
        const Vector3 at = player->position();
        const Vector3 toPlayer = at - thisPos;
        const float d2 = toPlayer.sqrMagnitude();
        // The cheap tests first; a tie with the player seen so far goes to this later one.
        if (d2 >= limit || (seen && d2 > squareDistance)) continue;
        const float angle = Vector3::angle(toPlayer, forward);
        if (angle >= halfFov) continue;
        // The chance of being overlooked grows evenly from the centre of view to its edge: at 45
        // degrees with a half angle of 90 it is about one in two. Each call draws anew, so a
        // player missed now may be seen on the next one. Both flags must be set for this to apply.
        if (useSightFalloff && includeSightFalloff && Random::value() < Mathf::inverseLerp(0.0f, halfFov, angle))
            continue;
        // Only something other than the player and the enemy itself blocks the view.
        if (m_sightLines.cast(GetSightPosition(eyeObject), *player, at, raycastLayers, transform()) == SightLine::Other)
            continue;
        // Recorded only after every test has passed, so a nearer player who is hidden does not
        // shut out a visible one farther off.
        seen = player;
        squareDistance = d2;
    }
    return seen;
}

}  // namespace stin
