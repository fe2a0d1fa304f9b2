/*
 * Acts only on a press and only with a Rigidbody; each further press adds the same push again.
 */
#include "hazards/Force.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"

namespace stin {

void Force::onMouseDown() {
    Rigidbody* body = getComponent<Rigidbody>();
    if (!body) return;
    body->addForce(transform().forward() * kPush);
    body->setUseGravity(true);
}

STIN_REGISTER_COMPONENT(Force)

}  // namespace stin
