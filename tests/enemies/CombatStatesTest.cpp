/*
 * Runs an enemy's attack, defend, tag and change states, and a projectile, through world frames
 * and checks the blows, calls and log lines that result. The states reach AttackProbe by the
 * method names it registers, and the tests then read its vectors. A state's fields and
 * machine->initialState are set before the first frame, since that frame enters the state. The
 * clip's time is either pinned by clipAt() or moved on by the AnimationSystem, which has to be
 * added to the world first.
 */
#include "EnemyFixture.h"
#include "enemies/AIAnimationState.h"
#include "enemies/AttackState.h"
#include "enemies/ChangeState.h"
#include "enemies/ChangeTagState.h"
#include "enemies/DefendState.h"
#include "enemies/ExampleAttackComponent.h"
#include "enemies/ExampleProjectile.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TempContent.h"

namespace stin::test {

// Receives the attack states' blows and the defend state's calls by name.
class AttackProbe : public Component {
    STIN_COMPONENT(AttackProbe)
    static void describe(TypeBuilder<AttackProbe>& t) {
        // These strings are what the tests put in methodName, startDefendMethodName and
        // endDefendMethodName. Renaming one here without changing the tests leaves the state with
        // a method its receiver lacks.
        t.op("Hit", &AttackProbe::hit);
        t.op("StartDefending", &AttackProbe::startDefending);
        t.op("StopDefending", &AttackProbe::stopDefending);
        t.op("Damage", &AttackProbe::damage);
    }
    // Holds copies taken as each blow lands, so a later change to the state's attackData does not
    // alter a blow already recorded.
    std::vector<AttackData> blows;
    std::vector<std::string> calls;
    std::vector<float> damages;
    void hit(AttackState* s) {
        // A call without a state is dropped here and so shows up as a missing blow, whereas the
        // defend calls record it as "?".
        if (s) blows.push_back(s->attackData);
    }
    void startDefending(DefendState* s) { calls.push_back(s ? "start " + s->name : "start ?"); }
    void stopDefending(DefendState* s) { calls.push_back(s ? "stop " + s->name : "stop ?"); }
    void damage(float d) { damages.push_back(d); }
};
STIN_REGISTER_COMPONENT(AttackProbe)

namespace {

// Adds a clip library and a ready-made attacker to EnemyTest. attacker() must run before clipAt(),
// which looks for the clip player on the current machine.
class Combat : public EnemyTest {
protected:
    Combat() {
        // Written in the constructor, so the library is there before a test's clip player asks for
        // "attacktest". One cycle of the looping clip lasts 2 s.
        content.write("clips/attacktest.json", R"({"clips": [{"name": "swing", "length": 2, "wrap": "loop"}]})");
    }
    // An enemy with a clip player holding "swing" and an attack state timed by it, blows to a probe.
    AttackState* attacker(bool withClips = true) {
        // Three units straight ahead of the enemy, which stands at the origin facing +z.
        target = player({0, 0, 3});
        enemy();
        GameObject& o = machine->gameObject();
        if (withClips) {
            // Kept inactive while the player is set up, so that the object becomes active with the
            // library and playAutomatically already in place.
            o.setActive(false);
            auto* player = o.addComponent<Animation>();
            player->setLibrary("attacktest");
            // Leaves the clip's time to the test: clipAt() sets it, or play() starts it.
            player->playAutomatically = false;
            o.setActive(true);
        }
        probe = o.addComponent<AttackProbe>();
        auto* attack = state<AttackState>("Attack");
        auto* anim = holder->addComponent<AIAnimationState>();
        // The same name as the clip in the library. attackAnimName below must match it too, or the
        // cycle falls back to one second, as the "lunge" test shows.
        anim->name = "swing";
        attack->animationStates = {anim};
        attack->attackAnimName = "swing";
        attack->scriptWithAttackMethod = probe;
        attack->methodName = "Hit";
        machine->initialState = attack;
        return attack;
    }
    // Frames in which the clip reads these normalised times when the state acts.
    void clipAt(std::initializer_list<float> times) {
        AnimationState* swing = machine->gameObject().getComponent<Animation>()->state("swing");
        for (float t : times) {
            // One frame is run per listed time. With speed 0 the clip stays where it was put, so
            // the state reads exactly t in that frame.
            swing->setNormalizedTime(t);
            swing->speed = 0.0f;
            frame();
        }
    }

    TempContent content;
    AnimationSystem animation;
    AttackProbe* probe = nullptr;
    GameObject* target = nullptr;
};

// The rows expect whole cycles to drop out: 0.45 to 1.55 counts as 0.45 to 0.55 and gives one
// blow, 0.2 to 2.3 counts as 0.2 to 0.3 and gives none. 0.9 to 1.1 ends at 0.1 of the next cycle
// and gives none either.
TEST_F(Combat, a_blow_lands_once_as_the_clip_passes_the_attack_point_and_never_on_a_wrap) {
    struct Case {
        float from, to;
        std::size_t blows;
    };
    // The clip read at `from` in the last tick, at `to` in this one (a looping clip's time runs on past 1).
    for (const Case& c : {Case{0.45f, 0.55f, 1}, Case{0.5f, 0.6f, 1}, Case{0.9f, 1.1f, 0}, Case{0.3f, 0.4f, 0},
                          Case{0.2f, 2.3f, 0}, Case{0.45f, 1.55f, 1}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        AttackState* attack = attacker();
        clipAt({0.1f});  // entered
        // Replaces the sample left by the entering frame, so the next frame judges exactly the
        // step from c.from to c.to.
        attack->previousSamplePosition = c.from;
        clipAt({c.to});
        // An ASSERT, because blows[0] is read below and must exist.
        ASSERT_EQ(probe->blows.size(), c.blows);
        if (c.blows) {
            EXPECT_EQ(probe->blows[0].target.get(), &target->transform());
            // attacker() sets no damage, so 10 is what the state carries by default.
            EXPECT_EQ(probe->blows[0].damage, 10.0f);
            EXPECT_EQ(probe->blows[0].attackState.get(), attack);
        }
        // The next row builds its own enemy and player. Both old ones go, with a frame after them,
        // so that a leftover player is not there to be targeted instead.
        world.destroy(&machine->gameObject());
        world.destroy(target);
        frame();
    }
}

TEST_F(Combat, an_enemy_no_camera_sees_still_lands_a_blow_each_cycle_of_its_playing_clip) {
    // Here the clip has to run by itself, so the system that advances it joins the world.
    world.addSystem(&animation);
    AttackState* attack = attacker();
    GameObject* body = world.createObject("Body", &machine->transform());
    body->addComponent<MeshFilter>()->setBuiltin("Box");
    attack->skinnedMeshRenderer = body->addComponent<MeshRenderer>();
    // Started by hand, as attacker() switches automatic playing off.
    machine->gameObject().getComponent<Animation>()->play("swing");
    for (double fps : {30.0, 144.0}) {
        // The same attack runs on through both frame rates, so only the blows added in this pass
        // are counted.
        const std::size_t before = probe->blows.size();
        // Six seconds at either rate: 180 frames at 30 fps, 864 at 144. That is three whole cycles
        // of the clip, so the count is 3 wherever in the cycle the pass begins.
        for (int i = 0; i < static_cast<int>(fps * 6); ++i) frame(1, 1.0 / fps);
        EXPECT_FALSE(attack->skinnedMeshRenderer->isVisible());
        EXPECT_EQ(probe->blows.size() - before, 3u) << fps;  // a 2 s clip
    }
    // The system is a member of this fixture while the world belongs to its base class, so the
    // system is destroyed first. It must leave the world before that.
    world.removeSystem(&animation);
}

TEST_F(Combat, without_its_clip_the_cycle_is_timed_by_one_second_and_the_eleventh_blow_reloads) {
    // No clip player is added, so there is no clip length to take and animationLength is expected
    // to be 1.
    AttackState* attack = attacker(false);
    auto* reloading = state<ProbeState>("Reload");
    attack->reloadState = reloading;
    frame();
    EXPECT_EQ(attack->animationLength, 1.0f);
    // About a blow a second at any frame rate.
    for (double fps : {30.0, 144.0}) {
        const std::size_t before = probe->blows.size();
        for (int i = 0; i < static_cast<int>(fps * 3); ++i) frame(1, 1.0 / fps);
        // Three seconds at one blow a second. The tolerance of one allows for where in the cycle
        // the pass starts and ends.
        EXPECT_NEAR(static_cast<double>(probe->blows.size() - before), 3.0, 1.0) << fps;
    }
    // About six blows have landed by now, short of the eleven that bring the reload.
    EXPECT_EQ(machine->currentState(), attack);
    while (probe->blows.size() < 11) frame();
    // The loop ends with the frame of the eleventh blow, so the change of state must happen within
    // that same frame, and the count must be back at 0.
    EXPECT_EQ(machine->currentState(), reloading);
    EXPECT_EQ(attack->attackCount, 0);
}

TEST_F(Combat, a_reload_state_off_the_machine_or_a_method_the_receiver_lacks_is_said_once_and_attacking_goes_on_safely) {
    Log::Capture log;
    AttackState* attack = attacker(false);
    // Passing false leaves the state on the holder but out of machine->states, so it exists and
    // yet is no state of this machine.
    auto* stray = state<ProbeState>("Stray", false);
    attack->reloadState = stray;
    // Makes the reload due from the start rather than after eleven blows, so the 200 frames (about
    // 3.3 s) run into the stray state repeatedly.
    attack->attacksBeforeReload = 0;
    frame(200);
    EXPECT_EQ(machine->currentState(), attack);
    EXPECT_GE(probe->blows.size(), 2u);
    attack->methodName = "Missing";
    frame(200);
    int lines = 0;
    for (const auto& l : log.lines()) {
        // A result of 0 from find means the line begins with this text, not merely that it
        // contains it.
        if (l.text.find("Enemy \"Enemy\": AttackState \"Attack\" reloadState") == 0) ++lines;
        if (l.text.find("Enemy \"Enemy\": AttackState \"Attack\" methodName") == 0) ++lines;
    }
    // One line for the reload state and one for the method, although each problem recurs over many
    // frames.
    EXPECT_EQ(lines, 2);
    // The unknown name is expected to be cleared on the state, which leaves nothing to look up at
    // the next blow.
    EXPECT_TRUE(attack->methodName.empty());
}

TEST_F(Combat, a_missing_attack_clip_or_projectile_template_is_said_once_and_the_enemy_runs_on) {
    Log::Capture log;
    AttackState* attack = attacker();
    // The player's library holds just "swing", so this name finds no clip even though a player is
    // present.
    attack->attackAnimName = "lunge";
    auto* ranged = machine->gameObject().addComponent<ExampleAttackComponent>();
    ranged->projectilePrefab = "NoSuchShot";
    // The ranged component replaces the probe as receiver, so this test follows the attack through
    // attackCount instead of probe->blows.
    attack->scriptWithAttackMethod = ranged;
    attack->methodName = "RangedAttack";
    // The machine's only listed AttackState is the one built above, so this empties its own
    // animation list.
    machine->GetState<AttackState>()->animationStates.clear();
    frame(200);
    EXPECT_EQ(attack->animationLength, 1.0f) << "timed by one second";
    // 200 frames at one second a cycle leave time for at least two attacks, which shows that they
    // go on with nothing to shoot.
    EXPECT_GE(attack->attackCount, 2);
    int clipLines = 0, shotLines = 0;
    for (const auto& l : log.lines()) {
        // The comparison adds 1 for an exact match and 0 otherwise, so any change to the message's
        // wording fails the test.
        clipLines += l.text == "Enemy \"Enemy\": AttackState \"Attack\" attackAnimName: \"lunge\" is no clip of its "
                              "player; the cycle is timed by 1 s";
        shotLines += l.text == "Enemy \"Enemy\": ExampleAttackComponent projectilePrefab: \"NoSuchShot\" is no "
                              "template; it shoots nothing";
    }
    EXPECT_EQ(clipLines, 1);
    EXPECT_EQ(shotLines, 1);
    EXPECT_EQ(machine->currentState(), attack);
}

TEST_F(Combat, defend_stands_still_calls_its_start_and_end_and_cools_down_only_with_an_end_method) {
    enemy();
    auto* receiver = machine->gameObject().addComponent<AttackProbe>();
    auto* defend = state<DefendState>("Defend");
    auto* other = state<ProbeState>("Other");
    // Long enough that it cannot run out between the calls below, which follow each other without
    // a frame.
    defend->cooldownTime = 5.0f;
    defend->defensiveCallScript = receiver;
    defend->startDefendMethodName = "StartDefending";
    machine->initialState = defend;
    frame();
    EXPECT_TRUE(machine->isDefending);
    // Leaving with no end method named: isDefending is cleared, but the five seconds do not start.
    machine->ChangeActiveState(other);
    EXPECT_FALSE(machine->isDefending);
    EXPECT_TRUE(defend->CoolDownFinished());

    // With an end method named, the next time the state is left the method is called and the
    // cooldown starts.
    defend->endDefendMethodName = "StopDefending";
    machine->ChangeActiveState(defend);
    machine->ChangeActiveState(other);
    EXPECT_FALSE(defend->CoolDownFinished());
    // Entered twice but stopped once, since the first departure had no end method to call.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"start Defend", "start Defend", "stop Defend"}));
}

TEST_F(Combat, change_tag_retags_the_enemy_and_change_turns_it_into_its_template_or_says_there_is_none) {
    content.write("prefabs/Statue.json", R"({"name": "Statue"})");
    // Away from the origin, so that the statue's position below proves it was taken from the
    // enemy.
    enemy({2, 0, 3});
    auto* tag = state<ChangeTagState>("Tag");
    tag->newTag = "Calm";
    auto* change = state<ChangeState>("Change");
    change->changeInto = "Statue";
    machine->initialState = tag;
    // This frame enters the tag state, and the new tag must be there by its end.
    frame();
    EXPECT_EQ(machine->gameObject().tag(), "Calm");
    machine->ChangeActiveState(change);
    // Leaves time for the template to appear and for the old enemy to be gone from the world.
    frame(2);
    GameObject* statue = world.find("Statue");
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(statue->transform().position(), Vector3(2, 0, 3));
    EXPECT_EQ(world.find("Enemy"), nullptr);

    Log::Capture log;
    // From here the fixture's machine and holder belong to this second enemy, so state() must be
    // called again for a new ChangeState.
    enemy();
    change = state<ChangeState>("Change");
    change->changeInto = "Nothing";
    machine->initialState = change;
    // Several frames in a state that cannot do its work: the enemy must survive them and the
    // complaint must come once.
    frame(5);
    EXPECT_NE(world.find("Enemy"), nullptr);
    int said = 0;
    for (const auto& l : log.lines()) said += l.text.find("ChangeState \"Change\" changeInto") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(Combat, a_projectile_damages_what_carries_its_hit_tag_and_is_gone_at_any_solid_collision) {
    // Solid, unlike the boxes of the hero and the stranger. Its near face is at z = 7.75, beyond
    // both of them.
    wall({0, 1, 8}, {4, 4, 0.5f});
    GameObject* hero = player({0, 1, 3});
    auto* heroBox = hero->addComponent<BoxCollider>();
    // A trigger reports the contact without stopping the shot, so the damage depends on the tag
    // and not on a solid collision.
    heroBox->setIsTrigger(true);
    heroBox->setSize({1, 2, 1});
    auto* hurt = hero->addComponent<AttackProbe>();
    GameObject* stranger = world.createObject("Stranger");
    stranger->transform().setPosition({0, 1, 1.5f});
    // Stands untagged between the shot and the hero. The shot has to pass it to reach the hero at
    // z = 3.
    stranger->addComponent<BoxCollider>()->setIsTrigger(true);

    GameObject* shot = world.createObject("Shot");
    shot->transform().setPosition({0, 1, 0});
    auto* body = shot->addComponent<Rigidbody>();
    // Without gravity the shot keeps its height of 1 and cannot drop below the boxes on its way.
    body->setUseGravity(false);
    shot->addComponent<SphereCollider>()->setRadius(0.1f);
    auto* projectile = shot->addComponent<ExampleProjectile>();
    projectile->damage = 7.0f;
    frame(2);
    // The test gives the body no velocity, so this speed along +z comes from the projectile
    // itself.
    EXPECT_GT(body->velocity().z, 1.0f);
    // Stops as soon as the shot is gone. The limit of 60 frames keeps a shot that never ends from
    // hanging the test.
    for (int i = 0; i < 60 && world.find("Shot"); ++i) frame();
    EXPECT_EQ(world.find("Shot"), nullptr);
    EXPECT_EQ(hurt->damages, (std::vector<float>{7.0f}));

    // Untagged in the way: it flies on through to the wall.
    hero->setTag("Untagged");
    GameObject* second = world.createObject("Shot");
    second->transform().setPosition({0, 1, 0});
    second->addComponent<Rigidbody>()->setUseGravity(false);
    second->addComponent<SphereCollider>()->setRadius(0.1f);
    second->addComponent<ExampleProjectile>();
    for (int i = 0; i < 10; ++i) frame();
    // Still flying after ten frames, so its later end is not an immediate one at the start.
    EXPECT_NE(world.find("Shot"), nullptr);
    for (int i = 0; i < 120 && world.find("Shot"); ++i) frame();
    EXPECT_EQ(world.find("Shot"), nullptr);
    // Still the single entry from the first shot: the second crossed the hero's box without
    // calling Damage.
    EXPECT_EQ(hurt->damages.size(), 1u);
}

}  // namespace
}  // namespace stin::test
