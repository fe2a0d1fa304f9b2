/*
 * Registers the component type in one source file, beside its header.
 */
#include "BlastReceiver.h"

namespace stin::test {

STIN_REGISTER_COMPONENT(BlastReceiver)

}  // namespace stin::test
