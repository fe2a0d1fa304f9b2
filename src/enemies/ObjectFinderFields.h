#pragma once
// The scene fields of a component's player list, "objectFinder.tags" and so on, for the machine, its
// states and its triggers. Include it in their .cpp files only.
#include "enemies/TaggedObjectFinder.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

template <class T>
void describeObjectFinder(TypeBuilder<T>& t) {
    t.template property<bool>(
        "objectFinder.useCustomTags", [](const T& c) { return c.objectFinder->useCustomTags; },
        [](T& c, bool v) { c.objectFinder->useCustomTags = v; }, true);
    t.template property<std::vector<std::string>>(
        "objectFinder.tags", [](const T& c) { return c.objectFinder->tags; },
        [](T& c, const std::vector<std::string>& v) { c.objectFinder->tags = v; }, true);
    t.template property<CachePoint>(
        "objectFinder.cachePoint", [](const T& c) { return c.objectFinder->cachePoint; },
        [](T& c, CachePoint v) { c.objectFinder->cachePoint = v; }, true);
    t.template property<std::vector<Ref<Transform>>>(
        "objectFinder.taggedTransforms", [](const T& c) { return c.objectFinder->taggedTransforms; }, nullptr);
}

}  // namespace stin
