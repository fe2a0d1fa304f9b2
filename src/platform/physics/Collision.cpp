/*
 * Both accessors go through the other collider, so collider must not be null.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"

namespace stin {

GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }

}  // namespace stin
