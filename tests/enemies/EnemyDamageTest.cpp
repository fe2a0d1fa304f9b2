/*
 * Checks what hits cost an enemy and what follows from them: defending, being hurt, dying,
 * experience and the push on a ragdoll. The Damage fixture builds the enemy, and touch() or a
 * direct call to utok() or egyptan() delivers the hit. Results are read from the machine's health
 * and current state. Weapon damage, difficulty and experience pass through Prefs, so a test that
 * depends on them stores them before the hit.
 */
#include <gtest/gtest.h>

#include "enemies/AIBehaviors.h"
#include "enemies/DeadState.h"
#include "enemies/DefendState.h"
#include "enemies/ExampleGotHitComponent.h"
#include "enemies/GotHitState.h"
#include "enemies/LevelHealth.h"
#include "hero/move.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "support/EngineRig.h"

namespace stin::test {

// Stands in for the HUD: counts the experience updates it is asked for.
class XpProbe : public Component {
    // Its operation is called by name, so "XPBarCheck" must stay the name the enemy's death calls.
    // The test puts it on an object tagged "gui".
    STIN_COMPONENT(XpProbe)
    static void describe(TypeBuilder<XpProbe>& t) { t.op("XPBarCheck", &XpProbe::check); }
    int checks = 0;
    void check() { ++checks; }
};
STIN_REGISTER_COMPONENT(XpProbe)

namespace {

// machine, hip and weapon refer to the enemy built last, so checks on an earlier one must come
// before the next call to enemy() or go through the component it returned.
struct Damage : EngineFixture {
    // An enemy of that configured health in that scene, with the states the hits change to.
    ExampleGotHitComponent* enemy(const std::string& scene = "playground", float health = 100.0f,
                                  bool ragdoll = false) {
        // Set before the enemy starts, because its health is worked out from the scene's name.
        world.activeSceneName = scene;
        GameObject* o = world.createObject("Enemy");
        // Inactive until all is assembled, so that the enemy starts with its health, states, hip
        // and weapons in place.
        o->setActive(false);
        o->addComponent<Rigidbody>()->setIsKinematic(true);
        o->addComponent<CapsuleCollider>();
        machine = o->addComponent<AIBehaviors>();
        machine->health = health;
        GameObject* states = world.createObject("States", &o->transform());
        auto* idle = states->addComponent<GotHitState>();  // an idle enemy that can be hurt
        idle->name = "GotHit";
        auto* defend = states->addComponent<DefendState>();
        defend->name = "Defend";
        auto* dead = states->addComponent<DeadState>();
        dead->name = "Dead";
        machine->states = {idle, defend, dead};
        if (ragdoll) {
            hip = world.createObject("Hip", &o->transform());
            hip->transform().setLocalPosition({0, 1, 0});
            // Switched off while it lives, as the guards have them.
            auto* hipBody = hip->addComponent<Rigidbody>();
            hipBody->setIsKinematic(true);
            hipBody->setEnabled(false);
            auto* hipBox = hip->addComponent<BoxCollider>();
            hipBox->setSize({0.5f, 0.5f, 0.3f});
            hipBox->setEnabled(false);
            // A child of the enemy for now. Its box is an enabled trigger, unlike the hip's
            // disabled one, and both must end up solid at death.
            weapon = world.createObject("Sword", &o->transform());
            weapon->transform().setLocalPosition({0.8f, 1, 0});
            weapon->addComponent<Rigidbody>()->setIsKinematic(true);
            auto* blade = weapon->addComponent<BoxCollider>();
            blade->setSize({0.05f, 0.8f, 0.05f});
            blade->setIsTrigger(true);
        }
        auto* hits = o->addComponent<ExampleGotHitComponent>();
        hits->UseRagdoll = ragdoll;
        if (ragdoll) {
            hits->Hip = &hip->transform();
            hits->Weapons = {&weapon->transform()};
        }
        o->setActive(true);
        // Lets the start-up run, so that hp and the machine's health hold their scaled values
        // before the first hit.
        frame();
        return hits;
    }
    // The hitter stays inactive, so physics reports no contact of its own and touch() is the one
    // way it hits. An arrowDamage of -1 leaves out the move component, while 0 would still add it.
    GameObject* hitter(const std::string& name, const std::string& tag = "Untagged", int arrowDamage = -1) {
        GameObject* o = world.createObject(name);
        o->setActive(false);
        o->setTag(tag);
        o->addComponent<BoxCollider>()->setIsTrigger(true);
        if (arrowDamage >= 0) o->addComponent<move>()->damage = arrowDamage;
        return o;
    }
    // Calls the handler directly, so a hit lands at once without a physics step. It needs a hitter
    // with a collider, which hitter() adds.
    void touch(ExampleGotHitComponent* e, GameObject* by) { e->onTriggerEnter(*by->getComponent<Collider>()); }
    // An empty name stands for no current state, so a comparison fails plainly instead of reading
    // through null.
    std::string stateName() const { return machine->currentState() ? machine->currentState()->name : ""; }

    AIBehaviors* machine = nullptr;
    GameObject* hip = nullptr;
    GameObject* weapon = nullptr;
};

TEST(SwordDamage, is_the_stored_weapon_damage_doubled_kept_or_halved_by_difficulty) {
    EXPECT_EQ(ExampleGotHitComponent::swordDamage(10, 0), 20);
    EXPECT_EQ(ExampleGotHitComponent::swordDamage(10, 1), 10);
    EXPECT_EQ(ExampleGotHitComponent::swordDamage(10, 2), 5);
    // The result is a whole number: half of 25 is 12.5 and comes out as 12.
    EXPECT_EQ(ExampleGotHitComponent::swordDamage(25, 2), 12);
}

TEST(LevelHealth, the_first_scene_sets_20_and_the_factors_rise_through_the_campaign) {
    // The configured 350 is ignored here, whereas the tutorial keeps it unchanged. The later
    // scenes multiply it, for instance 100 by 0.8 or by 2.6.
    EXPECT_EQ(levelHealth("1_Hradek", 350.0f), 20.0f);
    EXPECT_EQ(levelHealth("0_Tutorial", 350.0f), 350.0f);
    EXPECT_FLOAT_EQ(levelHealth("3_Hradek", 100.0f), 80.0f);
    EXPECT_FLOAT_EQ(levelHealth("15_Cina", 100.0f), 260.0f);
    float last = levelHealth("2_Hradek", 100.0f);
    for (int scene = 3; scene <= 20; ++scene) {
        // Builds the names for scenes 3 to 20: "_Hradek" up to 4, "_Mountain Castle" from 5 to 12,
        // "_Cina" after that.
        const std::string name =
            std::to_string(scene) + (scene <= 4 ? "_Hradek" : scene <= 12 ? "_Mountain Castle" : "_Cina");
        const float h = levelHealth(name, 100.0f);
        // Neighbouring scenes may share a factor, so equal health passes and only a drop fails.
        EXPECT_GE(h, last) << name;
        last = h;
    }
    EXPECT_FLOAT_EQ(last, 400.0f);
}

TEST_F(Damage, the_sword_tip_star_and_arrow_cost_their_damage_and_the_first_contact_below_max_health_defends) {
    Prefs::setInt("dmg", 10);
    // Difficulty 1 keeps the stored damage as it is, so the sword costs exactly 10.
    Prefs::setInt("diff", 1);
    ExampleGotHitComponent* e = enemy();
    // Matches no weapon by name or tag: no damage at full health, and the first contact is not
    // used up.
    touch(e, hitter("Anything"));
    EXPECT_EQ(machine->health, 100.0f);
    EXPECT_FALSE(e->prvniRana);

    touch(e, hitter("swordTip"));
    // 100 - 10 = 90. Health is now below its maximum, so this contact counts as the first and
    // sends the enemy to defend.
    EXPECT_EQ(machine->health, 90.0f);
    EXPECT_EQ(stateName(), "Defend");
    EXPECT_TRUE(e->prvniRana);
    frame(60);  // the got-hit cooldown is 0: every hit enters it
    touch(e, hitter("hvezda", "shurikenHozenej"));
    // The star costs 33: 90 - 33 = 57. The 40 of the arrow below then leaves 17.
    EXPECT_EQ(machine->health, 57.0f);
    EXPECT_EQ(stateName(), "GotHit");
    touch(e, hitter("Sip", "Arrow", 40));
    EXPECT_EQ(machine->health, 17.0f);
    EXPECT_EQ(e->damage, 40);
    // An arrow without its flight component carries no damage.
    touch(e, hitter("Sip", "Arrow"));
    EXPECT_EQ(machine->health, 17.0f);
}

TEST_F(Damage, in_the_first_scene_an_enemy_defends_at_its_first_contact_before_any_damage) {
    ExampleGotHitComponent* e = enemy("1_Hradek", 300.0f);
    // The configured 300 is replaced by this scene's fixed 20.
    EXPECT_EQ(machine->health, 20.0f);
    EXPECT_EQ(e->hp, 20.0f);
    touch(e, hitter("Hero"));
    EXPECT_EQ(stateName(), "Defend");
}

TEST_F(Damage, five_health_lives_below_five_dies_once_with_hp_over_3_8_experience) {
    Prefs::setFloat("xp", 1.0f);
    // In place before the kill, so that the experience update finds its receiver by the tag.
    GameObject* hud = world.createObject("HUD");
    hud->setTag("gui");
    auto* xpBar = hud->addComponent<XpProbe>();
    ExampleGotHitComponent* e = enemy("3_Hradek");
    EXPECT_FLOAT_EQ(e->hp, 80.0f);
    // 80 - 75 leaves exactly 5, which is still alive. The next 0.1 takes it to 4.9, below the
    // limit, and kills.
    e->utok(75.0f);
    EXPECT_FALSE(e->dead);
    e->utok(0.1f);
    EXPECT_TRUE(e->dead);
    EXPECT_EQ(stateName(), "Dead");
    // The reward uses the starting health of 80, not what was left: 80 / 3.8 is about 21.05, added
    // to the stored 1.
    EXPECT_NEAR(Prefs::getFloat("xp"), 1.0f + 80.0f / 3.8f, 1e-4f);
    EXPECT_EQ(xpBar->checks, 1);
    EXPECT_FALSE(machine->gameObject().getComponent<CapsuleCollider>()->enabled());
    // Hit again: the dead state takes no damage and rewards nothing more, and a first contact after a
    // kill that touched nothing does not send the body to defend.
    e->utok(10.0f);
    touch(e, hitter("swordTip"));
    EXPECT_NEAR(Prefs::getFloat("xp"), 1.0f + 80.0f / 3.8f, 1e-4f);
    EXPECT_EQ(xpBar->checks, 1);
    EXPECT_FALSE(e->prvniRana);
    EXPECT_EQ(stateName(), "Dead");

    // egyptan costs 100 and checks nothing: the next checked hit kills.
    ExampleGotHitComponent* other = enemy("5_Mountain Castle", 150.0f);
    other->egyptan();
    // 150 - 100 = 50. The second call brings health to -50 without a death, and utok(0) then runs
    // the check without costing anything.
    EXPECT_FLOAT_EQ(other->fsm->health, 50.0f);
    other->egyptan();
    EXPECT_FALSE(other->dead);
    other->utok(0.0f);
    EXPECT_TRUE(other->dead);
}

TEST_F(Damage, an_arrow_kill_pushes_the_ragdoll_along_the_view_except_at_exactly_180_and_drops_the_weapons) {
    GameObject* cam = world.createObject("Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    // Both values exceed the enemy's 100 health, so each arrow kills at once and the two runs
    // differ just in the push.
    for (int damage : {180, 181}) {
        SCOPED_TRACE(damage);
        ExampleGotHitComponent* e = enemy("playground", 100.0f, true);
        Rigidbody* hipBody = hip->getComponent<Rigidbody>();
        Rigidbody* swordBody = weapon->getComponent<Rigidbody>();
        touch(e, hitter("Sip", "Arrow", damage));
        ASSERT_TRUE(e->dead);
        // Death hands the hip and the sword to physics: bodies no longer kinematic, colliders
        // solid.
        EXPECT_FALSE(hipBody->isKinematic());
        EXPECT_FALSE(hip->getComponent<Collider>()->isTrigger());
        EXPECT_FALSE(swordBody->isKinematic());
        EXPECT_FALSE(weapon->getComponent<Collider>()->isTrigger());
        // Detached, so the sword moves apart from the body. It therefore has to be destroyed
        // separately at the end of each run.
        EXPECT_EQ(weapon->transform().parent(), nullptr);
        // The enemy's own capsule and body are no part of the ragdoll: they stay off and still.
        Rigidbody* ownBody = machine->gameObject().getComponent<Rigidbody>();
        EXPECT_FALSE(machine->gameObject().getComponent<CapsuleCollider>()->enabled());
        EXPECT_TRUE(ownBody->isKinematic());
        frame();  // impulses act in the next physics step
        EXPECT_EQ(ownBody->velocity().magnitude(), 0.0f);
        // The camera is not rotated, so this direction is horizontal and the pull of gravity
        // during the frame does not enter the dot products below.
        const Vector3 f = cam->transform().forward();
        const float k = static_cast<float>(damage) * e->thrust;
        const float hipAlong = Vector3::dot(hipBody->velocity(), f);
        const float swordAlong = Vector3::dot(swordBody->velocity(), f);
        if (damage == 180) {
            EXPECT_NEAR(hipAlong, 0.0f, 1e-3f);
            EXPECT_NEAR(swordAlong, 0.0f, 1e-3f);
        } else {
            // An impulse divided by the mass gives the velocity. The sword's impulse is half the
            // hip's, 0.0025 of k against 0.005.
            EXPECT_NEAR(hipAlong, k * 0.005f / hipBody->mass(), 0.05f);
            EXPECT_NEAR(swordAlong, k * 0.0025f / swordBody->mass(), 0.05f);
        }
        world.destroy(&machine->gameObject());
        world.destroy(weapon);
        frame();
    }
}

}  // namespace
}  // namespace stin::test
