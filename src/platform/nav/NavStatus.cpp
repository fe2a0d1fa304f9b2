/*
 * Turns a navigation result into a short English phrase that a message can carry.
 */
#include "platform/nav/NavStatus.h"

namespace stin {

std::string_view describe(NavStatus status) {
    switch (status) {
        case NavStatus::Ok: return "ok";
        case NavStatus::NoNavMesh: return "the scene has no navigation mesh";
        case NavStatus::AgentDisabled: return "the agent is switched off";
        case NavStatus::AgentOffMesh: return "the agent is not on the navigation mesh";
        case NavStatus::DestinationOffMesh: return "there is no walkable ground near the destination";
        case NavStatus::NoPath: return "there is no path to the destination";
    }
    // Reached only by a value outside the enumerators, since each of those returns from its own
    // case.
    return "unknown";
}

}  // namespace stin
