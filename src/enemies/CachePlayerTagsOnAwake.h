#pragma once
// On a scene object: when created, it fills the player list of every machine in the scene, whatever
// the list's cache point, so that lists cached only at creation see the players too.
#include "platform/core/Component.h"

namespace stin {

class CachePlayerTagsOnAwake final : public Component {
    STIN_COMPONENT(CachePlayerTagsOnAwake)
    void awake() override;
};

}  // namespace stin
