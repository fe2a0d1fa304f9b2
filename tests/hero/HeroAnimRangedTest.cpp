/*
 * Exercises the hero's bow on a small world built in code: firing, the arrow count, the attack
 * image, the crosshair and the bend of the upper body. Each case builds its own BowRig, sets the
 * hero's fields by hand, calls sipp() or runs frames, and then reads the fields, images and bones.
 * Where the main state has to last through a frame, a StatePin added to the hero writes it again
 * in every update. Time::timeScale is shared by all rigs, so the paused cases put it back to 1
 * after each frame they run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HeroRig.h"
#include "hero/move.h"
#include "platform/anim/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stin::test {

// Holds the hero's main state through each frame's updates, for the after-update steps to see: the
// rig has no ground, and its landing logic would make any state Falling.
class StatePin final : public Component {
    STIN_COMPONENT(StatePin)
public:
    void update() override {
        // Written again in each update, so a state that the hero's own logic set in the frame
        // before does not last. On an object without a HeroAnim the pin does nothing.
        if (HeroAnim* anim = getComponent<HeroAnim>()) anim->mainState = state;
    }
    HeroAnim::MainState state = HeroAnim::MainState::Normal;
};
STIN_REGISTER_COMPONENT(StatePin)

namespace {

using MainState = HeroAnim::MainState;
using WeaponState = HeroAnim::WeaponState;

// The rig with what the bow works with: the main camera with its animator and arrow spawn point, the
// crosshair, the arrow text, the no-arrows message, the arrow templates and the bow's spawn point.
struct BowRig : HeroRig {
    // HeroRig is constructed first, so engine and anim exist here. The order matters: tagged
    // objects and the bow's spawn point are in place before frame() runs the hero's start step,
    // while text, message and camera spawn point are assigned after it, because the start step
    // looks up those three fields itself.
    BowRig() {
        World& w = engine.world();
        GameObject* cam = w.createObject("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<Camera>();
        animator = cam->addComponent<Animator>();
        // CameraBool and CameraBoolBack are the two flags the crosshair test reads back.
        animator->setParameters({"Zoom", "CameraBool", "CameraBoolBack"});
        animator->setStates({{"Follow", "", 1.0f}});
        GameObject* cross = w.createObject("CrosHair");
        cross->setTag("CrosHair");
        crosshair = cross->addComponent<Image>();
        // Off from the beginning, so a test that finds it enabled knows a frame turned it on.
        crosshair->setEnabled(false);
        text = w.createObject("Count")->addComponent<Text>();
        message = w.createObject("NoArrows");
        spawn = w.createObject("ArrowSpawn");
        // Away from the origin, so an arrow left at the default position would fail the comparison
        // with this one.
        spawn->transform().setPosition({0, 1.3f, 0.4f});
        // The order counts: in the firing cases kind 0 yields ArrowRoot and kind 1 yields
        // ArrowRedRoot.
        anim->sip = {"Arrow", "ArrowRed"};
        anim->bodVznikuSipu = &spawn->transform();
        frame();
        anim->text = text;
        anim->nejsouSipyTEXT = message;
        anim->VznikSipCamera = &cam->transform();
    }
    Camera* camera = nullptr;
    Animator* animator = nullptr;
    Image* crosshair = nullptr;
    Text* text = nullptr;
    GameObject* message = nullptr;
    GameObject* spawn = nullptr;
};

// Calls sipp() once for each pair of counts. With 1 normal and 2 red, a red arrow goes, the total
// becomes 1 + 2 - 1 = 2, and the text reads "(2)" in pink because a red one is still next.
TEST(HeroAnim, arrows_are_fired_red_first_and_the_text_shows_what_is_left_in_the_next_ones_colour) {
    struct Case {
        int normal, red;
        // Expected DruhSipu of the arrow just fired: 1 for red, 0 for normal.
        int kind;
        // Belongs to the arrow that comes next, not the one fired: pink while a red one remains,
        // otherwise yellow, also at zero.
        Color colour;
        const char* text;
        const char* made;
    };
    const Color pink{1, 0, 0.4f, 1};
    const Case cases[] = {
        {2, 1, 1, Color::yellow(), "(2)", "ArrowRedRoot"},  // the last red one: the next is normal
        {1, 2, 1, pink, "(2)", "ArrowRedRoot"},
        {2, 0, 0, Color::yellow(), "(1)", "ArrowRoot"},
        {0, 1, 1, Color::yellow(), "(0)", "ArrowRedRoot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.normal) + " normal, " + std::to_string(c.red) + " red");
        BowRig rig;
        // Hidden first, so that only the shot itself can bring it up in the case that ends with no
        // arrows.
        rig.message->setActive(false);
        rig.anim->pocetSipu = c.normal;
        rig.anim->pocetSipuRed = c.red;
        // Set by hand, so the check below shows that firing clears it.
        rig.anim->utok2 = true;
        rig.anim->sipp();
        EXPECT_EQ(c.kind, rig.anim->DruhSipu);
        // Only the two counts differ between cases, so the total must follow from them.
        EXPECT_EQ(c.normal + c.red - 1, rig.anim->celkemSipy);
        EXPECT_EQ(c.text, rig.text->text);
        EXPECT_EQ(c.colour, rig.text->color);
        EXPECT_FALSE(rig.anim->utok2);
        // Guards the dereferences below. A failed ASSERT leaves the whole test, so the remaining
        // cases would not run either.
        ASSERT_TRUE(rig.anim->SipObjekt);
        EXPECT_EQ(c.made, rig.anim->SipObjekt->name());
        EXPECT_EQ(rig.spawn->transform().position(), rig.anim->SipObjekt->transform().position()) << "made at the bow";
        // Looked up through the children too, as the component need not sit on the arrow's root
        // object.
        move* m = rig.anim->SipObjekt->getComponentInChildren<move>();
        ASSERT_TRUE(m);
        EXPECT_EQ(&rig.camera->transform(), m->VznikSipCamera.get()) << "handed the camera's spawn point";
        EXPECT_EQ(c.normal + c.red == 1, rig.message->activeSelf()) << "the last arrow shows the message";
    }
}

// Three frames on one rig: no arrows with the bow, arrows back, then no arrows with the sword.
// Each frame starts from what the one before left, so the order of the steps matters.
TEST(HeroAnim, with_the_bow_and_no_arrow_the_attack_image_stays_hidden_until_a_pickup) {
    BowRig rig;
    TouchControls& touch = rig.engine.touch();
    rig.anim->useMotions = false;  // no landing logic: the rig has no ground
    rig.anim->mainState = MainState::Combat;
    rig.anim->weaponState = WeaponState::Bow;
    rig.anim->celkemSipy = 0;
    rig.message->setActive(true);
    rig.frame();
    EXPECT_FALSE(touch.imageShown("Attack"));
    EXPECT_TRUE(rig.message->activeSelf());
    // Both the normal count and the total are raised, which keeps them in agreement whichever of
    // them the frame reads.
    rig.anim->pocetSipu = rig.anim->celkemSipy = 5;
    rig.frame();
    EXPECT_TRUE(touch.imageShown("Attack"));
    EXPECT_FALSE(rig.message->activeSelf()) << "the message goes with the arrows' return";
    rig.anim->weaponState = WeaponState::Sword;
    // The total is zero again as in the first step; only the weapon differs, so the image staying
    // on is due to the sword.
    rig.anim->celkemSipy = 0;
    rig.frame();
    EXPECT_TRUE(touch.imageShown("Attack")) << "other weapons need no arrows";
}

// Each case runs two frames: one in the given weapon, state and time scale, and one paused after a
// change to the sword. The first decides whether the crosshair comes on, the second that it goes
// off even at time scale 0.
TEST(HeroAnim, the_crosshair_shows_only_with_the_bow_on_foot_and_never_comes_on_while_paused) {
    struct Case {
        WeaponState weapon;
        MainState state;
        float timeScale;
        bool shown;
    };
    // The last case repeats the first with time scale 0 in place of 1, so the pause alone keeps
    // the crosshair hidden.
    const Case cases[] = {
        {WeaponState::Bow, MainState::Combat, 1, true},    {WeaponState::Bow, MainState::Normal, 1, true},
        {WeaponState::Bow, MainState::Sneak, 1, false},    {WeaponState::Bow, MainState::Swimming, 1, false},
        {WeaponState::Bow, MainState::Climbing, 1, false}, {WeaponState::Sword, MainState::Combat, 1, false},
        {WeaponState::None, MainState::Normal, 1, false},  {WeaponState::Bow, MainState::Combat, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.weapon)) + " in " + std::to_string(static_cast<int>(c.state)) +
                     " at time scale " + std::to_string(c.timeScale));
        BowRig rig;
        rig.anim->weaponState = c.weapon;
        rig.hero->addComponent<StatePin>()->state = c.state;
        Time::timeScale = c.timeScale;
        rig.frame();
        // The scale is static and outlives the rig; left at 0 it would carry over into the next
        // rig's constructor, which runs a frame.
        Time::timeScale = 1;
        EXPECT_EQ(c.shown, rig.crosshair->enabled());
        EXPECT_EQ(c.shown, rig.animator->getBool("CameraBool"));
        EXPECT_FALSE(rig.animator->getBool("CameraBoolBack"));
        // And off again once the bow goes, also while paused.
        rig.anim->weaponState = WeaponState::Sword;
        // The pin still holds the state here, so it is the weapon change that switches the
        // crosshair off.
        Time::timeScale = 0;
        rig.frame();
        Time::timeScale = 1;
        EXPECT_FALSE(rig.crosshair->enabled());
        // The way back is signalled only if the crosshair had been on: true after the bow in
        // Combat, false for a case that began with the sword, where nothing had to be undone.
        EXPECT_EQ(c.shown, rig.animator->getBool("CameraBoolBack"));
    }
}

// The upper body bends to the camera's pitch: xAngl = clamp(-pitch / coofi, min, max), the spine and the
// head turned twice that about the hero's right axis, spine2 once.
TEST(HeroAnim, the_spine_aim_follows_the_camera_pitch_within_each_presets_limits) {
    struct Case {
        WeaponState weapon;
        MainState state;
        float pitch;
        float xAngl;
    };
    // With the bow, pitch 12 gives -12 / 3 = -4 and pitch 30 gives -30 / 3 = -10. With the sword,
    // pitch -10 already gives 5, so pitch 30 would pass -3 by far and is held there by the lower
    // limit. With no weapon, -2 is likewise the lower limit, since the opposite pitch reaches
    // 3.75.
    const Case cases[] = {
        {WeaponState::Bow, MainState::Combat, 30, -10},     {WeaponState::Bow, MainState::Combat, -30, 10},
        {WeaponState::Bow, MainState::Combat, 12, -4},      {WeaponState::None, MainState::Normal, 30, -2},
        {WeaponState::None, MainState::Normal, -30, 3.75f}, {WeaponState::Sword, MainState::Combat, 30, -3},
        {WeaponState::Sword, MainState::Combat, -10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.weapon)) + " at pitch " + std::to_string(c.pitch));
        BowRig rig;
        // Bones no clip poses, so each frame's turn can be read on its own.
        Transform* bones[3];
        const char* names[3] = {"testSpine", "testSpine2", "testHead"};
        // All three hang directly from the hero, not from one another, so no bone's local rotation
        // includes another's turn.
        for (int i = 0; i < 3; ++i) bones[i] = &rig.engine.world().createObject(names[i], &rig.hero->transform())->transform();
        rig.anim->spine = bones[0];
        rig.anim->spine2 = bones[1];
        rig.anim->head = bones[2];
        rig.anim->weaponState = c.weapon;
        rig.hero->addComponent<StatePin>()->state = c.state;
        rig.camera->transform().setEulerAngles({c.pitch, 0, 0});
        rig.until(Time::time + 1.0);  // the preset settles in 1 / 1.1 s
        // Cleared after the settling time, so the next frame starts from identity and leaves just
        // its own turn.
        for (Transform* b : bones) b->setLocalRotation(Quaternion::identity());
        rig.frame();
        EXPECT_NEAR(c.xAngl, rig.anim->xAngl, 1e-3f);
        // For xAngl -10 these are 20, 10 and 20 degrees; a positive turn leans the bone forward.
        const float turns[3] = {-2 * c.xAngl, -c.xAngl, -2 * c.xAngl};
        for (int i = 0; i < 3; ++i) {
            // Quaternion::angle has no sign, hence the fabs; the direction is checked through the
            // up vector below.
            EXPECT_NEAR(std::fabs(turns[i]), Quaternion::angle(Quaternion::identity(), bones[i]->localRotation()), 1e-2f)
                << names[i];
            // A turn of 20 degrees about the right axis moves up's z from 0 to sin 20, about
            // 0.342; a turn the other way would make it negative.
            const Vector3 up = bones[i]->localRotation() * Vector3::up();
            EXPECT_NEAR(std::sin(turns[i] * Mathf::Deg2Rad), up.z, 1e-3f) << names[i] << " bends about the right axis";
        }
    }
}

// On the hero's own chain the turns add up down it, each about the hero's right axis through its bone:
// looking 30 degrees down with the bow, spine2 leans 20 + 10 degrees and the head 20 + 10 + 20, and each
// bone is carried round by the ones above it.
TEST(HeroAnim, the_spine_aim_bends_a_chain_of_bones_as_one_turn_after_another_about_the_right_axis) {
    // At heading 135 the hero's right axis is no longer the world's, so a turn about the wrong one
    // shows up.
    for (float heading : {0.0f, 135.0f}) {
        SCOPED_TRACE(heading);
        BowRig rig;
        World& w = rig.engine.world();
        Transform* spine = &w.createObject("testSpine", &rig.hero->transform())->transform();
        Transform* spine2 = &w.createObject("testSpine2", spine)->transform();
        Transform* head = &w.createObject("testHead", spine2)->transform();
        spine->setLocalPosition({0, 1.05f, 0});
        spine2->setLocalPosition({0, 0.22f, 0});
        head->setLocalPosition({0, 0.3f, 0});
        rig.anim->spine = spine;
        rig.anim->spine2 = spine2;
        rig.anim->head = head;
        rig.anim->weaponState = WeaponState::Bow;
        rig.hero->addComponent<StatePin>()->state = MainState::Combat;
        rig.hero->transform().setEulerAngles({0, heading, 0});
        // Same heading as the hero, so the two differ by the pitch alone.
        rig.camera->transform().setEulerAngles({30, heading, 0});
        rig.until(Time::time + 1.0);
        for (Transform* b : {spine, spine2, head}) b->setLocalRotation(Quaternion::identity());
        rig.frame();
        // The 20, 30 and 50 degrees below all derive from this -10, so there is no point in going
        // on without it.
        ASSERT_NEAR(-10.0f, rig.anim->xAngl, 1e-3f);
        const Quaternion hero = rig.hero->transform().rotation();
        const Vector3 right = hero * Vector3::right();
        // Multiplying on the left applies the turn in world space, about the hero's right axis,
        // after the hero's own rotation.
        auto turned = [&](float degrees) { return Quaternion::angleAxis(degrees, right) * hero; };
        EXPECT_NEAR(0.0f, Quaternion::angle(turned(20), spine->rotation()), 1e-2f);
        EXPECT_NEAR(0.0f, Quaternion::angle(turned(30), spine2->rotation()), 1e-2f);
        EXPECT_NEAR(0.0f, Quaternion::angle(turned(50), head->rotation()), 1e-2f);
        const Vector3 up = hero * Vector3::up();
        // Each offset is carried by the turn of the bone above: spine2 by the spine's 20 degrees,
        // the head by spine2's 30. The lengths 0.22 and 0.3 repeat the local positions set above.
        const Vector3 spine2At = spine->position() + Quaternion::angleAxis(20, right) * up * 0.22f;
        const Vector3 headAt = spine2At + Quaternion::angleAxis(30, right) * up * 0.3f;
        EXPECT_LT(Vector3::distance(spine2At, spine2->position()), 1e-4f);
        EXPECT_LT(Vector3::distance(headAt, head->position()), 1e-4f);
        // The expected lean is 0.22 * sin 20 + 0.3 * sin 30, about 0.225, well over the bound.
        EXPECT_GT(Vector3::dot(head->position() - spine->position(), hero * Vector3::forward()), 0.1f)
            << "looking down bends the body forward";
    }
}

}  // namespace
}  // namespace stin::test
