/*
 * Sorts Recast's build messages into the engine's log by severity; categories other than error and
 * warning become info.
 */
#include "platform/nav/RecastContext.h"

#include <string>

#include "platform/core/Log.h"

namespace stin {

void RecastContext::doLog(rcLogCategory category, const char* message, int length) {
    // The text is cut by the given length, not by a terminator.
    std::string text = "Navigation mesh: " + std::string(message, static_cast<std::size_t>(length));
    switch (category) {
        case RC_LOG_ERROR: Log::error(text); break;
        case RC_LOG_WARNING: Log::warning(text); break;
        default: Log::info(text); break;
    }
}

}  // namespace stin
