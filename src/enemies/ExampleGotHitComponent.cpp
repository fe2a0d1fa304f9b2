/*
 * Passes hits from trigger contacts and named calls to the machine and carries out the death they
 * may cause. awake finds the parts and sets the level's health, which start keeps in hp as the
 * base of the later xp. After a contact or utok, dying() tells whether this hit killed; if so,
 * Dead pays the xp, switches the state and, with UseRagdoll, lets weapons and bones fall before
 * pushing them. The dead flag keeps later hits from killing again.
 */
#include "enemies/ExampleGotHitComponent.h"

#include "enemies/AIBehaviors.h"
#include "enemies/DefendState.h"
#include "enemies/LevelHealth.h"
#include "enemies/OptimalizationScriptEnemy.h"
#include "hero/move.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Resources.h"
#include "platform/store/Prefs.h"

namespace stin {

namespace {

constexpr float kDeathHealth = 5.0f;   // below this a hit kills
constexpr float kStarDamage = 33.0f;
constexpr float kXpDivisor = 3.8f;
constexpr float kEffectHeight = 1.5f;
constexpr float kStuckPartLife = 3.0f;
constexpr float kWeaponLife = 7.9f;
constexpr int kPushlessDamage = 180;   // an arrow of exactly this damage pushes nothing

// The root itself goes in first, then everything below it, which is why becomeRagdoll has to skip
// the enemy's own transform.
void collectBones(Transform& t, std::vector<Ref<Transform>>& out) {
    out.emplace_back(&t);
    for (Transform* c : t.children()) collectBones(*c, out);
}

// Detached first, so the piece stays in the world for its remaining time even if its former parent
// is removed.
void detachAndDestroy(Transform& t, float after) {
    t.setParent(nullptr);
    t.gameObject().world().destroy(&t.gameObject(), after);
}

}  // namespace

void ExampleGotHitComponent::describe(TypeBuilder<ExampleGotHitComponent>& t) {
    STIN_FIELDS(t, projectileDamage, fsm, zvuk, dead, partikly, prvniRana, UseRagdoll, a, aa, bones, Hip, rb, thrust,
                Weapons, damage, automatika, gui, hp);
    t.op("utok", &ExampleGotHitComponent::utok);
    t.op("egyptan", &ExampleGotHitComponent::egyptan);
    t.op("OnStartDefending", &ExampleGotHitComponent::OnStartDefending);
    t.op("OnStopDefending", &ExampleGotHitComponent::OnStopDefending);
    t.op("Dead", &ExampleGotHitComponent::Dead);
}
STIN_REGISTER_COMPONENT(ExampleGotHitComponent)

int ExampleGotHitComponent::swordDamage(int dmg, int diff) {
    if (diff == 1) return dmg;
    if (diff != 0) return dmg / 2;
    return dmg * 2;
}

void ExampleGotHitComponent::awake() {
    fsm = getComponent<AIBehaviors>();
    if (UseRagdoll) {
        rb = Hip ? Hip->gameObject().getComponent<Rigidbody>() : nullptr;
        bones.clear();
        collectBones(transform(), bones);
        // The figure that plays the clips may be a child of the enemy.
        a = gameObject().getComponentInChildren<Animator>(true);
        aa = gameObject().getComponentInChildren<Animation>(true);
    }
    // Uses the configured health as input, and has to happen before start copies the result into
    // hp.
    if (AIBehaviors* m = fsm.get()) m->health = levelHealth(gameObject().world().activeSceneName, m->health);
    gui = gameObject().world().findWithTag("gui");
}

void ExampleGotHitComponent::start() {
    if (AIBehaviors* m = fsm.get()) hp = m->health;
    // Replaces whatever projectileDamage was configured with the stored sword damage.
    projectileDamage = static_cast<float>(swordDamage(Prefs::getInt("dmg"), Prefs::getInt("diff")));
    if (!automatika) return;
    // While the enemy lives, its bones are kinematic and their colliders off, so physics does not
    // pull against the clips; becomeRagdoll undoes this. The list is filled only with UseRagdoll,
    // so otherwise the loop has nothing to do.
    for (const Ref<Transform>& bone : bones) {
        if (!bone) continue;
        Rigidbody* body = bone->gameObject().getComponent<Rigidbody>();
        if (!body) continue;
        if (Collider* c = bone->gameObject().getComponent<Collider>()) c->setEnabled(false);
        body->setIsKinematic(true);
    }
    // After the loop, which may just have switched this box off: the hip keeps a trigger volume
    // during life.
    if (BoxCollider* box = Hip ? Hip->gameObject().getComponent<BoxCollider>() : nullptr) {
        box->setEnabled(true);
        box->setIsTrigger(true);
    }
}

// Health 5 still lives, 4.9 dies. Once dead is set the answer stays false, so Dead is not run
// again by a further hit.
bool ExampleGotHitComponent::dying() const { return fsm && fsm->health < kDeathHealth && !dead; }

void ExampleGotHitComponent::spawnHitEffect() {
    if (partikly.empty()) return;
    if (const Prefab* fx = Resources::load(partikly))
        instantiate(*fx, transform().position() + Vector3{0, kEffectHeight, 0}, Quaternion::identity());
}

// Gathers the objects named "parent" anywhere in the projectile first and detaches them
// afterwards, because detaching changes the child lists the walk is reading.
void ExampleGotHitComponent::dropStuckParts(GameObject& projectile) {
    std::vector<Transform*> parts;
    std::vector<Transform*> open{&projectile.transform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        if (t->gameObject().name() == "parent") parts.push_back(t);
        for (Transform* c : t->children()) open.push_back(c);
    }
    for (Transform* t : parts) detachAndDestroy(*t, kStuckPartLife);
}

void ExampleGotHitComponent::onTriggerEnter(Collider& c) {
    AIBehaviors* m = fsm.get();
    GameObject& other = c.gameObject();
    if (m && other.name() == "swordTip") {
        m->GotHit(projectileDamage);
        spawnHitEffect();
        if (dying()) {
            dead = true;
            Dead();
        }
    }
    if (m && other.compareTag("Arrow")) {
        // An arrow without its flight component carries no damage.
        if (const move* arrow = other.getComponent<move>()) {
            // Kept in the field because push reads it after a kill; it also stays there for a
            // later kill by another weapon.
            damage = arrow->damage;
            spawnHitEffect();
            m->GotHit(static_cast<float>(damage));
            if (dying()) {
                dropStuckParts(other);
                dead = true;
                Dead();
            }
        }
    }
    if (m && other.compareTag("shurikenHozenej")) {
        spawnHitEffect();
        m->GotHit(kStarDamage);
        if (dying()) {
            if (other.name() == "hvezda") dropStuckParts(other);
            Dead();
            dead = true;
        }
    }
    // A body already dead stays in its dead state: a piece or a blade falling into its volume after a
    // kill by a blast must not stand it up to defend.
    if (m && !dead && m->health < m->maxHealth && !prvniRana) {
        // Only one switch to "Defend" comes from here. The condition looks at health and not at
        // this contact, so damage dealt earlier by utok counts when the next collider enters.
        prvniRana = true;
        m->ChangeActiveStateByName("Defend");
    }
}

void ExampleGotHitComponent::utok(float dmg) {
    if (AIBehaviors* m = fsm.get()) {
        m->GotHit(dmg);
        if (dying()) {
            dead = true;
            Dead();
        }
    }
    // Apart from the machine: the culling component is marked as hit and enabled even when the
    // object has no machine.
    if (auto* culling = getComponent<OptimalizationScriptEnemy>()) {
        culling->zasahBool = true;
        culling->Enable();
    }
}

void ExampleGotHitComponent::egyptan() {
    if (AIBehaviors* m = fsm.get()) m->GotHit(100.0f);
}

void ExampleGotHitComponent::Dead() {
    // Paid from the health at start, not from what is left: hp 38 adds 10. The sum is stored
    // before the HUD is told to check its bar.
    Prefs::setFloat("xp", Prefs::getFloat("xp") + hp / kXpDivisor);
    if (GameObject* hud = gui.get()) hud->sendMessage("XPBarCheck");
    if (AIBehaviors* m = fsm.get()) m->ChangeActiveStateByName("Dead");
    for (CapsuleCollider* capsule : gameObject().getComponents<CapsuleCollider>()) capsule->setEnabled(false);
    if (!UseRagdoll) return;
    // Has to precede push, since a kinematic body does not respond to forces.
    becomeRagdoll();
    push();
}

void ExampleGotHitComponent::becomeRagdoll() {
    for (const Ref<Transform>& w : Weapons) {
        Transform* weapon = w.get();
        if (!weapon) continue;
        // A body or collider left switched off while the enemy lived is switched on to fall.
        if (Rigidbody* body = weapon->gameObject().getComponent<Rigidbody>()) {
            body->setEnabled(true);
            body->setIsKinematic(false);
        }
        if (Collider* c = weapon->gameObject().getComponent<Collider>()) {
            c->setEnabled(true);
            c->setIsTrigger(false);
        }
        // Loose from the skeleton, the weapon falls by itself; it still exists when push goes
        // through Weapons, as its removal is delayed.
        detachAndDestroy(*weapon, kWeaponLife);
    }
    // The clip player must stop, or it would go on posing the bones against the physics. The
    // Animation is switched off only when there is no Animator.
    if (Animator* animator = a.get())
        animator->setEnabled(false);
    else if (Animation* player = aa.get())
        player->setEnabled(false);
    for (const Ref<Transform>& bone : bones) {
        // The enemy's own body and capsule are the living enemy, which has just given them up: its path
        // agent still holds the object in place, where a falling body would gather speed standing
        // still and strike whoever touched its capsule as if thrown.
        if (!bone || bone.get() == &transform()) continue;
        Rigidbody* body = bone->gameObject().getComponent<Rigidbody>();
        // Bones without a body are left as they are, colliders included.
        if (!body) continue;
        if (Collider* c = bone->gameObject().getComponent<Collider>()) {
            c->setEnabled(true);
            c->setIsTrigger(false);
        }
        body->setEnabled(true);
        body->setIsKinematic(false);
    }
}

// Along the player's view, as strong as the last arrow's damage: sword and star kills push with none.
void ExampleGotHitComponent::push() {
    const Camera* cam = Camera::main();
    if (!cam || damage == kPushlessDamage) return;
    const Vector3 f = cam->transform().forward() * (thrust * static_cast<float>(damage));
    const bool strong = damage > kPushlessDamage;
    // A hit below kPushlessDamage pushes only when the draw is 0; a stronger one does so without a
    // draw.
    if (!strong && Random::range(0, 2) != 0) return;
    // With thrust 10, damage 200 makes f 2000 long: an impulse of 10 on the hip and 5 on each
    // weapon. Damage 100 gives 5 on both.
    if (Rigidbody* body = rb.get()) body->addForce(f * 0.005f, ForceMode::Impulse);
    for (const Ref<Transform>& w : Weapons)
        if (Rigidbody* body = w ? w->gameObject().getComponent<Rigidbody>() : nullptr)
            body->addForce(f * (strong ? 0.0025f : 0.005f), ForceMode::Impulse);
}

}  // namespace stin
