/*
 * Turns a named call from an attack state into a blow or a shot. The private forms unpack
 * attackData from the state and pass it on. A blow calls utok on the target's HeroAnim and plays a
 * sound; a shot turns the launch point to the target, creates the projectile there and gives it
 * the damage.
 */
#include "enemies/ExampleAttackComponent.h"

#include "enemies/AIBehaviors.h"
#include "enemies/AttackState.h"
#include "enemies/EnemyConfig.h"
#include "enemies/ExampleProjectile.h"
#include "hero/HeroAnim.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/Resources.h"

namespace stin {

void ExampleAttackComponent::describe(TypeBuilder<ExampleAttackComponent>& t) {
    STIN_FIELDS(t, projectilePrefab, launchPointWeapon, zvk);
    t.op("MeleeAttack", &ExampleAttackComponent::meleeFrom);
    t.op("RangedAttack", &ExampleAttackComponent::rangedFrom);
}
STIN_REGISTER_COMPONENT(ExampleAttackComponent)

void ExampleAttackComponent::meleeFrom(AttackState* state) {
    if (state) MeleeAttack(state->attackData);
}

void ExampleAttackComponent::rangedFrom(AttackState* state) {
    if (state) RangedAttack(state->attackData);
}

void ExampleAttackComponent::MeleeAttack(const AttackData& attackData) {
    Log::info("Melee attack");
    Transform* target = attackData.target.get();
    if (!target) return;
    // HeroAnim is looked for on the target object alone; a target without one still gets the
    // sound.
    if (HeroAnim* hero = target->gameObject().getComponent<HeroAnim>()) hero->utok();
    if (zvk.empty()) return;
    AudioSource* source = getComponent<AudioSource>();
    // Added on the first blow that needs it; later ones find it with getComponent.
    if (!source) source = gameObject().addComponent<AudioSource>();
    source->playOneShotNamed(zvk);
}

void ExampleAttackComponent::RangedAttack(const AttackData& attackData) {
    const BaseState* state = attackData.attackState.get();
    Transform* target = attackData.target.get();
    if (!target) {
        // The warning names the parent of the state's object, or nothing if there is no state or
        // no parent.
        const Transform* holder = state ? state->transform().parent() : nullptr;
        Log::warning("attackData.target is null, you may want to have a NoPlayerInSight trigger on the AI '" +
                     (holder ? holder->gameObject().name() : std::string()) + "'");
        return;
    }
    // Once the template has proved missing, no further load is tried.
    if (m_noProjectileSaid) return;
    Transform* launch = launchPointWeapon ? launchPointWeapon.get() : &transform();
    const Prefab* prefab = Resources::load(projectilePrefab);
    if (!prefab) {
        // The report needs a machine on this same object; the flag is set with or without one.
        if (AIBehaviors* fsm = getComponent<AIBehaviors>())
            enemyFault(*fsm, *this, "projectilePrefab", "\"" + projectilePrefab + "\" is no template; it shoots nothing");
        m_noProjectileSaid = true;
        return;
    }
    // Must come before the rotation is read, as the shot takes it over. With no launchPointWeapon
    // this turns the enemy itself.
    launch->lookAt(target->position());
    GameObject* shot = instantiate(*prefab, launch->position(), launch->rotation());
    if (!shot) return;
    if (auto* projectile = shot->getComponent<ExampleProjectile>()) projectile->damage = attackData.damage;
    Log::info("Attacked target '" + target->gameObject().name() + "' with attack state named '" +
              (state ? state->name : std::string()) + "' with damage " + std::to_string(attackData.damage));
}

}  // namespace stin
