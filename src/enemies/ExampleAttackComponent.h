#pragma once
// An enemy's attack receiver: its attack state sends it MeleeAttack or RangedAttack by name with the
// state, whose attackData holds the target and the damage. A melee blow costs the hero one hit of its
// own handler (the damage number does not reach it); a ranged attack launches a projectile.
#include <string>

#include "platform/core/Component.h"

namespace stin {

class AttackState;
struct AttackData;

class ExampleAttackComponent final : public Component {
    STIN_COMPONENT(ExampleAttackComponent)
    static void describe(TypeBuilder<ExampleAttackComponent>& t);

    std::string projectilePrefab;  // a template of content/prefabs
    Ref<Transform> launchPointWeapon;
    std::string zvk;               // the sound of a melee blow

    void MeleeAttack(const AttackData& attackData);
    void RangedAttack(const AttackData& attackData);

private:
    // The forms called by name: the sending state carries its attack.
    void meleeFrom(AttackState* state);
    void rangedFrom(AttackState* state);
    bool m_noProjectileSaid = false;
};

}  // namespace stin
