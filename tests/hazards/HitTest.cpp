/*
 * Checks when a breakable gives way and what it leaves: at a touch of its trigger, at a strong
 * enough knock, or, for the explosive barrel, at an arrow alone. Breakables places prefabs and
 * kinematic visitors, which are moved into place by hand, and the frames that follow let physics
 * report the touch. A Ref turns null with its object, and broken copies are counted by name. Where
 * the exact impulse matters, a test fills in a Collision and calls onCollisionEnter itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "hazards/Hit.h"
#include "hazards/vybusnySud.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/core/Time.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Resources.h"
#include "support/EngineRig.h"

namespace stin::test {
namespace {

struct Breakables : EngineFixture {
    GameObject* place(const char* prefab, const Vector3& at, float yaw = 0) {
        GameObject* o = instantiate(*Resources::load(prefab), at, Quaternion::euler(0, yaw, 0));
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void.
        EXPECT_TRUE(o) << prefab;
        return o;
    }
    // A body the code moves, with no gravity, that touches what it is moved into.
    GameObject* visitor(const char* name, const Vector3& at, const char* tag = "Untagged") {
        GameObject* o = world.createObject(name);
        o->setTag(tag);
        o->transform().setPosition(at);
        o->addComponent<Rigidbody>()->setIsKinematic(true);
        o->addComponent<CapsuleCollider>();
        return o;
    }
    // Looks only at the roots, so a broken copy that ended up under some parent would not be
    // counted.
    int count(const std::string& name) const {
        int n = 0;
        for (GameObject* o : world.roots()) n += o->name() == name;
        return n;
    }
    // Gives an empty string for a null source as well as for a silent one, so callers can compare
    // the name without checking first.
    static std::string voiceOf(AudioSource* s) {
        return s && !s->voices().empty() ? s->voices().front().clip->name() : std::string();
    }
};

TEST_F(Breakables, a_barrel_breaks_at_the_first_touch_of_its_trigger_into_one_broken_copy_where_it_stood) {
    Ref<GameObject> barrel = place("Barrel", {2, 0, 3}, 30);
    // Two colliders of the visitor arrive in the same step: still one broken barrel.
    GameObject* hero = visitor("Hero", {2, 1, 8});
    // Made without a position of its own, so it moves with the hero and enters the barrel's
    // trigger along with the hero's capsule.
    GameObject* hand = world.createObject("Hand", &hero->transform());
    hand->addComponent<BoxCollider>()->setSize({0.3f, 0.3f, 0.3f});
    frame(3);
    ASSERT_TRUE(barrel.get()) << "nothing touched it yet";
    hero->transform().setPosition({2, 1, 3.2f});
    frame(3);
    EXPECT_FALSE(barrel.get());
    ASSERT_EQ(1, count("BarrelBroken"));
    const Transform& broken = world.find("BarrelBroken")->transform();
    EXPECT_NEAR(0, Vector3::distance(broken.position(), {2, 0, 3}), 1e-5f);
    // The copy takes over the yaw of 30 degrees given to the barrel, not just its position.
    EXPECT_NEAR(30, broken.eulerAngles().y, 1e-3f);
    // Its own source went with it: the break is heard from where it stood.
    GameObject* sound = world.find("Barrel impact");
    ASSERT_TRUE(sound);
    EXPECT_EQ("wood_break", voiceOf(sound->getComponent<AudioSource>()));
}

struct ImpulseCase {
    Vector3 impulse;
    bool breaks;
};

class KnockTest : public Breakables, public ::testing::WithParamInterface<ImpulseCase> {};

// The length of the whole impulse decides, not its largest axis: 1.5 and 1.5 make about 2.12 and
// break the vase, though neither is above 2. Exactly 2 does not break it, and the sign of the
// direction does not matter.
INSTANTIATE_TEST_SUITE_P(Impulses, KnockTest,
                         ::testing::Values(ImpulseCase{{0, 0, 0}, false}, ImpulseCase{{0, 2, 0}, false},
                                           ImpulseCase{{0, 0, -2}, false}, ImpulseCase{{0, 2.001f, 0}, true},
                                           ImpulseCase{{1.5f, 1.5f, 0}, true}, ImpulseCase{{0, 40, 0}, true}));

// A vase without a trigger volume, so that only the knock counts.
TEST_P(KnockTest, a_vase_breaks_only_above_a_total_contact_impulse_of_2) {
    GameObject* vase = world.createObject("Vase");
    vase->addComponent<CapsuleCollider>();
    Hit* hit = vase->addComponent<Hit>();
    hit->typ = Hit::sampleEnum::vaza;
    hit->DestroyedObject = "VaseBroken";
    Ref<GameObject> alive(vase);
    // Stands five metres away and touches nothing, so the Collision filled in below is the only
    // knock the vase gets.
    GameObject* ball = visitor("Ball", {5, 0, 0});
    frame();
    Collision c;
    c.collider = ball->getComponent<Collider>();
    c.impulse = GetParam().impulse;
    hit->onCollisionEnter(c);
    // Whether the vase is gone is asked only after a frame, so that its destruction can take
    // effect.
    frame();
    EXPECT_EQ(GetParam().breaks, !alive.get());
    EXPECT_EQ(GetParam().breaks ? 1 : 0, count("VaseBroken"));
}

TEST_F(Breakables, a_heavy_ball_rolled_into_a_vase_breaks_it_and_a_light_slow_one_does_not) {
    GameObject* ground = world.createObject("Ground");
    // The box is 1 high, so its top lies at y = 0 and balls of radius 0.5 at y = 0.5 start resting
    // on it.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->setSize({40, 1, 40});
    auto vaseAt = [&](float x) {
        GameObject* vase = world.createObject("Vase");
        vase->transform().setPosition({x, 0.5f, 0});
        vase->addComponent<CapsuleCollider>()->setRadius(0.3f);
        vase->addComponent<Hit>()->DestroyedObject = "VaseBroken";
        return Ref<GameObject>(vase);
    };
    auto ball = [&](float x, float mass, float speed) {
        GameObject* b = world.createObject("Ball");
        b->transform().setPosition({x, 0.5f, -3});
        b->addComponent<SphereCollider>()->setRadius(0.5f);
        Rigidbody* rb = b->addComponent<Rigidbody>();
        rb->setMass(mass);
        rb->setVelocity({0, 0, speed});
    };
    // Six metres apart, so that each ball can meet only its own vase.
    Ref<GameObject> struck = vaseAt(0), nudged = vaseAt(6);
    frame();
    ball(0, 20, 4);
    // Its momentum is 0.5 * 0.8 = 0.4, so even bouncing straight back it gives an impulse of only
    // 0.8, under the limit of 2. The heavy ball brings 20 * 4 = 80.
    ball(6, 0.5f, 0.8f);
    // The light ball has 2.2 m between its surface and the vase's and needs at least 2.75 s for
    // them; a shorter wait would prove nothing about it.
    until(Time::time + 4);
    EXPECT_FALSE(struck.get());
    EXPECT_TRUE(nudged.get());
    EXPECT_EQ(1, count("VaseBroken"));
}

TEST_F(Breakables, an_arrow_that_knocks_a_vase_loses_the_object_that_holds_its_mesh_as_if_it_went_in) {
    GameObject* vase = world.createObject("Vase");
    vase->addComponent<CapsuleCollider>();
    Hit* hit = vase->addComponent<Hit>();
    GameObject* arrow = visitor("Sip(Clone)", {4, 0, 0}, "Arrow");
    // Made before the holder, so that hiding simply the arrow's first child would fail the test.
    // The right child is the one with a MeshFilter below it.
    GameObject* trail = world.createObject("Trail", &arrow->transform());
    GameObject* holder = world.createObject("parent", &arrow->transform());
    world.createObject("Shaft", &holder->transform())->addComponent<MeshFilter>();
    frame();
    Collision c;
    c.collider = arrow->getComponent<Collider>();
    c.impulse = {0, 0, 0.5f};
    hit->onCollisionEnter(c);
    // Checked before another frame runs: the holder is switched off within the call itself, even
    // though this impulse is too weak to break the vase.
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_TRUE(trail->activeSelf()) << "only the mesh's holder";
    EXPECT_TRUE(arrow->activeSelf());
    frame();
    EXPECT_TRUE(world.find("Vase")) << "a soft arrow does not break it";
}

TEST_F(Breakables, a_breakable_without_a_broken_version_goes_with_one_line_and_leaves_nothing) {
    GameObject* urn = world.createObject("Urn");
    urn->addComponent<BoxCollider>()->setIsTrigger(true);
    urn->addComponent<Hit>();
    Ref<GameObject> alive(urn);
    frame();
    const std::size_t before = world.roots().size();
    // Capturing starts after the urn's first frame, so only the lines written from the touch
    // onwards are counted.
    Log::Capture log;
    visitor("Hero", {0, 0, 0});
    frame(2);
    EXPECT_FALSE(alive.get());
    EXPECT_EQ(1, log.count(Log::Level::Warning));
    EXPECT_TRUE(log.contains("Urn"));
    EXPECT_EQ(0, log.count(Log::Level::Error));
    EXPECT_EQ(before, world.roots().size()) << "the hero came, the urn went";
}

TEST_F(Breakables, the_pieces_are_silent_as_they_appear_sound_when_enabled_again_and_at_a_touch_and_stay) {
    Ref<GameObject> pieces = place("BarrelBroken", {0, 0, 0});
    AudioSource* source = pieces->getComponent<AudioSource>();
    EXPECT_EQ("", voiceOf(source)) << "its source was not taken yet";
    // Lets the component take its source; only then can enabling the object make a sound.
    frame();
    pieces->setActive(false);
    pieces->setActive(true);
    EXPECT_EQ("wood_break", voiceOf(source));
    // Silenced first, so that the next voice can only come from the touch.
    source->stop();
    // The pieces' own collider serves as the visitor, since for this sound any collider will do.
    pieces->getComponent<Hit>()->onTriggerEnter(*pieces->getComponentInChildren<Collider>());
    EXPECT_EQ("wood_break", voiceOf(source));
    frame();
    EXPECT_TRUE(pieces.get());
}

TEST_F(Breakables, an_explosive_barrel_goes_off_once_at_the_first_arrow_with_its_blast_above_it) {
    Ref<GameObject> barrel = place("ExplosiveBarrel", {4, 0, -2}, 45);
    GameObject* hero = visitor("Hero", {4, 1, 6}, "Player");
    GameObject* a = visitor("Sip", {4, 1, 10}, "Arrow");
    GameObject* b = visitor("Sip", {4, 1, 12}, "Arrow");
    frame(2);
    hero->transform().setPosition({4, 1, -2});
    frame(2);
    EXPECT_TRUE(barrel.get()) << "only an arrow sets it off";
    EXPECT_FALSE(barrel->getComponent<vybusnySud>()->bum);
    // Both arrows are inside the barrel in the same frame, so a second blast would show in the
    // count below.
    a->transform().setPosition({4, 0.8f, -2});
    b->transform().setPosition({4, 0.6f, -2});
    frame();
    EXPECT_FALSE(barrel.get());
    ASSERT_EQ(1, count("Explosion"));
    const Transform& blast = world.find("Explosion")->transform();
    EXPECT_NEAR(0, Vector3::distance(blast.position(), {4, 1.5f, -2}), 1e-5f);
    // Unlike a broken copy, the blast does not take over the barrel's turn of 45 degrees.
    EXPECT_NEAR(0, Quaternion::angle(blast.rotation(), Quaternion::identity()), 1e-3f);
}

}  // namespace
}  // namespace stin::test
