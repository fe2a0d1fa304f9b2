#pragma once
// How the hero's blows reach an enemy: the sword tip, arrows and throwing stars entering the enemy's
// trigger volume, and explosions by the message "utok", all through the machine's GotHit. The first
// contact that finds the enemy below its maxHealth sends it to "Defend"; health below 5 on a hit kills
// it once: experience for the player, the "Dead" state, the ragdoll, the weapons dropped.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace stin {

class AIBehaviors;
class Animation;
class Animator;
class DefendState;
class Rigidbody;

class ExampleGotHitComponent final : public Component {
    STIN_COMPONENT(ExampleGotHitComponent)
    static void describe(TypeBuilder<ExampleGotHitComponent>& t);

    float projectileDamage = 10.0f;  // of one sword-tip hit, from the stored weapon damage and difficulty
    Ref<AIBehaviors> fsm;
    std::vector<std::string> zvuk;   // no effect
    bool dead = false;
    std::string partikly;            // the hit effect, a template of content/prefabs; empty: none
    bool prvniRana = false;
    bool UseRagdoll = false;
    Ref<Animator> a;
    Ref<Animation> aa;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> Hip;
    Ref<Rigidbody> rb;
    float thrust = 100.0f;
    std::vector<Ref<Transform>> Weapons;
    int damage = 0;                  // of the last arrow
    bool automatika = false;
    Ref<GameObject> gui;             // the HUD, told to show the new experience
    float hp = 0.0f;                 // health at the start, after the level's scaling

    void awake() override;
    void start() override;
    void onTriggerEnter(Collider& c) override;

    // Damage from an explosion; it also switches a culled enemy on for good.
    void utok(float dmg);
    // GotHit(100) and nothing else: the next hit that checks for death kills.
    void egyptan();
    void OnStartDefending(DefendState*) {}
    void OnStopDefending(DefendState*) {}
    void Dead();

    // A sword-tip hit's damage for the stored weapon damage "dmg" and difficulty "diff".
    static int swordDamage(int dmg, int diff);

private:
    bool dying() const;
    void spawnHitEffect();
    void dropStuckParts(GameObject& projectile);
    void becomeRagdoll();
    void push();
};

}  // namespace stin
