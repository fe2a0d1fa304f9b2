#pragma once
// Internal to src/platform/nav: Recast's build log sent to ours.
#include <Recast.h>

namespace stin {

class RecastContext final : public rcContext {
public:
    RecastContext() : rcContext(true) {}

protected:
    void doLog(rcLogCategory category, const char* message, int length) override;
};

}  // namespace stin
