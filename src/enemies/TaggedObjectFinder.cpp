/*
 * Fills a list of transforms by tag at the chosen cache point, and drops the dead entries whenever
 * the list is asked for.
 */
#include "enemies/TaggedObjectFinder.h"

#include <algorithm>

#include "platform/core/World.h"

namespace stin {

void TaggedObjectFinder::CacheTransforms(CachePoint potentialCachePoint) {
    // Callers may announce each cache point in turn; only the matching one triggers a search.
    if (cachePoint != potentialCachePoint) return;
    taggedTransforms.clear();
    for (const std::string& tag : tags)
        for (GameObject* o : GetGameObjectsWithTag(tag)) taggedTransforms.emplace_back(&o->transform());
}

std::vector<GameObject*> TaggedObjectFinder::GetGameObjectsWithTag(const std::string& tag) {
    return World::current().findObjectsWithTag(tag);
}

const std::vector<Ref<Transform>>& TaggedObjectFinder::GetTransforms() {
    // The list is rewritten only when an entry has died. Callers get a reference, so a later
    // rebuild changes what they hold.
    if (std::any_of(taggedTransforms.begin(), taggedTransforms.end(), [](const Ref<Transform>& t) { return !t; }))
        CleanupNullTransforms();
    return taggedTransforms;
}

void TaggedObjectFinder::CleanupNullTransforms() {
    std::erase_if(taggedTransforms, [](const Ref<Transform>& t) { return !t; });
}

}  // namespace stin
