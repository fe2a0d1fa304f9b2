/*
 * Uses this object's own name as the lookup key, so renaming the object changes which weapon
 * appears.
 */
#include "hazards/Create_Weapon.h"

#include "hazards/Loader.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void Create_Weapon::describe(TypeBuilder<Create_Weapon>& t) { STIN_FIELDS(t, weapon); }

void Create_Weapon::start() {
    weapon = Loader::LoadGameObject(gameObject().name());
    if (!weapon) return;
    Transform& w = weapon->transform();
    w.setParent(&transform());
    w.setPosition(transform().position());
    w.setRotation(transform().rotation());
    // This scale is local, so the weapon still takes on the placeholder's scale.
    w.setLocalScale(Vector3::one());
}

STIN_REGISTER_COMPONENT(Create_Weapon)

}  // namespace stin
