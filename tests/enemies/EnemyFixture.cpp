/*
 * Defines the probe log as one static vector, built on first use, and registers the probe
 * components.
 */
#include "EnemyFixture.h"

#include "platform/core/TypeBuilder.h"

namespace stin::test {

std::vector<std::string>& probeLog() {
    static std::vector<std::string> log;
    return log;
}

STIN_REGISTER_COMPONENT(ProbeState)
STIN_REGISTER_COMPONENT(ProbeCooldownState)
STIN_REGISTER_COMPONENT(ProbeTrigger)

}  // namespace stin::test
