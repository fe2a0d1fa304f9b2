#pragma once
// A player list: the transforms of the active objects with given tags, cached at a chosen point so that
// the scene is not searched by tag every frame. Shared by a machine with the states and triggers that
// do not keep their own.
#include <string>
#include <vector>

#include "enemies/CachePoint.h"
#include "platform/core/Transform.h"

namespace stin {

class TaggedObjectFinder {
public:
    virtual ~TaggedObjectFinder() = default;

    bool useCustomTags = false;
    std::vector<std::string> tags{"Player"};
    std::vector<Ref<Transform>> taggedTransforms;
    CachePoint cachePoint = CachePoint::Awake;

    // Rebuilds the list when potentialCachePoint is this finder's cache point, tag by tag in order.
    virtual void CacheTransforms(CachePoint potentialCachePoint);
    void CacheTransforms() { CacheTransforms(cachePoint); }
    virtual std::vector<GameObject*> GetGameObjectsWithTag(const std::string& tag);

    // The list, without entries whose objects were destroyed since it was filled.
    const std::vector<Ref<Transform>>& GetTransforms();
    void CleanupNullTransforms();
};

}  // namespace stin
