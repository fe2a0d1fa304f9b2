#pragma once

namespace stin {

// When a player list is filled again.
enum class CachePoint : int {
    Awake = 0,         // when the owning object is created
    StateChanged = 1,  // on every state change of the machine
    EveryFrame = 2,    // every tick
};

}  // namespace stin
