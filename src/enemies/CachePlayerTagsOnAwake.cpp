/*
 * Walks the world's objects once at creation and runs all three cache points on the finder of each
 * machine it meets; objects inactive in the hierarchy are passed over, and their machines with
 * them.
 */
#include "enemies/CachePlayerTagsOnAwake.h"

#include "enemies/AIBehaviors.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace stin {

STIN_REGISTER_COMPONENT(CachePlayerTagsOnAwake)

void CachePlayerTagsOnAwake::awake() {
    for (const auto& o : gameObject().world().objects()) {
        if (!o->activeInHierarchy()) continue;
        for (AIBehaviors* fsm : o->getComponents<AIBehaviors>()) {
            TaggedObjectFinder& f = *fsm->objectFinder;
            for (CachePoint p : {CachePoint::Awake, CachePoint::StateChanged, CachePoint::EveryFrame})
                f.CacheTransforms(p);
        }
    }
}

}  // namespace stin
