/*
 * Registers the recorder in one source file, since several tests include its header.
 */
#include "PhysicsFixture.h"

namespace stin::test {
STIN_REGISTER_COMPONENT(ContactRecorder)
}
