/*
 * Holds the hero's animation state and prepares what it depends on. awake sets speed and wrap mode
 * of the clips; start collects the HUD, the camera and the sibling components, subscribes the
 * handlers to the siblings' delegates and then sets up the weapons. From then on the siblings
 * report jumps, evades, climbing, swimming and physics through these handlers, which mostly just
 * record the new state in mainState, evadeState, climbState and the clip names. The handlers are
 * connected only if all four siblings are there.
 */
#include "hero/HeroAnim.h"

#include "hero/HeroHud.h"
#include "hero/HeroMotor.h"
#include "hero/VariableManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "traversal/HeroClimb.h"
#include "traversal/HeroPhysic.h"
#include "traversal/HeroSwim.h"

namespace stin {

void HeroAnim::describe(TypeBuilder<HeroAnim>& t) {
    STIN_FIELDS(t, useMotions, guisSkriptt, walkSpeed, runSpeed, sprintSpeed, rotateSpeed, shuffleSpeed,
                stopMotionModifier, mainState, weaponState, actionState, evadeState, climbState, sword_Hand,
                sword_Holster, bow_Hand, bow_Holster, bow_Quiver, rifle_Hand, rifle_Holster, pistol_Hand,
                pistol_Holster, bows_Holster, axes_Holster, maces_Holster, swords_Holster, bows_Hand,
                axes_Hand, maces_Hand, swords_Hand, useProceduralMotions, rootBone, spine, spine2, head,
                lastWeapon, hero, a, currRot, leanRot, lastRootForward, hMotor, hClimb, hPhys, hSwim, canLand,
                inSprintJump, stopMotion, stopMotionSword, impactRoll, impactM, aC, climbMotion,
                prepareMotion, preShortMotion, shortMotion, overhangMotion, standUpM, isShort, isWeaponDraw,
                lastMainState, CrosHair, Kamera, objekty2, counter, zivoty, zbran, zvuk, zivotyy, text,
                pocetSipu, pocetSipuRed, celkemSipy, dontDie, klipy, TakeText, Gold, sipkaaa, aktivace, nejsouSipyTEXT, nejsouSip, kotoul, counterr,
                bodVznikuSipu, sip, DruhSipu, SipObjekt, utok2, fallingCounter, cas, cass2, odpocet, vystrel,
                zvukLuk, Utokk, deady, targetAngle, minAngleY, maxAngleY, xAngl, Lerp1, Lerp2, Lerp3, Lerp4,
                coofi, VznikSipCamera);
    // Operations called by name must be listed here: DoJump's delayed call of "Fall" depends on
    // its entry. The subscriptions in start use member pointers and do not need this list.
    t.op("DoJump", &HeroAnim::DoJump)
        .op("DoCombat", &HeroAnim::DoCombat)
        .op("DoSwitchWeapons", &HeroAnim::DoSwitchWeapons)
        .op("DoEvade", &HeroAnim::DoEvade)
        .op("DoClimb", &HeroAnim::DoClimb)
        .op("DoSwim", &HeroAnim::DoSwim)
        .op("DoPhysx", &HeroAnim::DoPhysx)
        .op("Fall", &HeroAnim::Fall)
        .op("EvadeReset", &HeroAnim::EvadeReset)
        .op("kotoulKonec", &HeroAnim::kotoulKonec)
        .op("zataseni", &HeroAnim::zataseni)
        .op("utok", &HeroAnim::utok)
        .op("deadState", &HeroAnim::deadState)
        .op("pausee", &HeroAnim::pausee)
        .op("pauseed", &HeroAnim::pauseed)
        .op("TakeTextOff", &HeroAnim::TakeTextOff)
        .op("vypniSkokLabel", &HeroAnim::vypniSkokLabel)
        .op("sipkaBack", &HeroAnim::sipkaBack)
        .op("BezSena", &HeroAnim::BezSena)
        .op("atttack", &HeroAnim::atttack)
        .op("vytahnoutMec", &HeroAnim::vytahnoutMec)
        .op("vytahnoutLuk", &HeroAnim::vytahnoutLuk)
        .op("sipp", &HeroAnim::sipp)
        .op("AtT", &HeroAnim::AtT)
        .op("aktivaceToTrue", &HeroAnim::aktivaceToTrue)
        .op("ZoomOff", &HeroAnim::ZoomOff)
        .op("nejsouSipyOFF", &HeroAnim::nejsouSipyOFF);
}

// Done in awake so that the clips have their speed and wrap mode before start sets up the weapons.
void HeroAnim::awake() {
    a = getComponent<Animation>();
    applyClipSettings();
}

// Goes through four lists of clip names, the first for speed and the others for the wrap mode. The
// turn clips in kFaster are also in kLoop, so they both run faster and repeat. A missing clip does
// not stop the rest; the missing names are gathered into one error.
void HeroAnim::applyClipSettings() {
    static const char* const kFaster[] = {"sneak_turn_L", "sneak_turn_R", "sword_turn_L", "sword_turn_R", "turn_L",
                                          "turn_R"};
    static const char* const kOnce[] = {"climb_1", "climb_2", "climb_3", "climb_preOh", "climb_prepare",
                                        "climb_prepare2", "climb_prepare3", "climb_preShort", "climb_preShort2",
                                        "climb_preShort3", "roll", "roll_back", "stand_up", "stand_up_back"};
    static const char* const kLoop[] = {
        "balance_idle", "balance_jogging", "balance_turn_L", "balance_turn_R", "balance_walk", "climb_corner",
        "climb_edge", "climb_edgeShort", "climb_hang", "climb_hangL", "climb_hangR", "climb_hangShort", "climb_idle",
        "climb_wallclimb", "climb_walljump", "fall", "idle", "jogging", "walk", "run2", "shuffle", "sneak",
        "sneak_idle", "sneak_turn_L", "sneak_turn_R", "swim", "swim_backwards", "swim_forwards", "swim_left",
        "swim_right", "sword_idle", "sword_jogging", "sword_turn", "sword_turn_L", "sword_turn_R", "sword_walk",
        "turn", "turn_L", "turn_R"};
    // These keep their last pose once they have run out, so a landing or a drawn sword does not
    // snap back before another clip takes over.
    static const char* const kHold[] = {
        "cliff_jump", "climb_catch", "climb_ledge", "climb_ledge2", "climb_ledge3", "climb_lift", "climb_overhang",
        "climb_overhang2", "climb_overhang3", "climb_short", "climb_short2", "climb_short3", "jump", "jump2", "land",
        "roll_impact", "roll_side_L", "roll_side_R", "stop", "sword_draw", "sword_holster", "sword_slash1",
        "sword_slash2", "sword_slash2.5", "sword_slash3", "sword_slash4", "sword_slash5", "sword_stop",
        "unarmed_kick1", "unarmed_kick2", "unarmed_punch1", "unarmed_punch2", "throw_shuriken"};
    if (!a) {
        Log::error("HeroAnim on \"" + gameObject().name() + "\": the hero has no Animation; no clip plays");
        return;
    }
    std::string missing;
    auto each = [&](const auto& names, auto&& apply) {
        for (const char* name : names) {
            // The quotes are part of the search, so a name is not mistaken for the end of a longer
            // one: without them "turn_L" would count as already reported once "sneak_turn_L" was.
            // A name missing from two lists is reported once.
            if (AnimationState* st = a->state(name)) apply(*st);
            else if (missing.find(std::string("\"") + name + "\"") == std::string::npos)
                missing += std::string(missing.empty() ? "" : ", ") + "\"" + name + "\"";
        }
    };
    each(kFaster, [](AnimationState& st) { st.speed = 1.1f; });
    each(kOnce, [](AnimationState& st) { st.wrapMode = WrapMode::Once; });
    each(kLoop, [](AnimationState& st) { st.wrapMode = WrapMode::Loop; });
    each(kHold, [](AnimationState& st) { st.wrapMode = WrapMode::ClampForever; });
    if (!missing.empty())
        Log::error("HeroAnim on \"" + gameObject().name() + "\": the Animation has no clip " + missing);
}

void HeroAnim::start() {
    World& world = World::current();
    guisSkriptt = HeroHud::find();
    Kamera = Camera::main();
    if (GameObject* cross = world.findWithTag("CrosHair")) CrosHair = cross->getComponent<Image>();

    // The camera and the HUD may each carry a VariableManager with references for the hero. Every
    // step is tested, so a scene without one of them leaves the fields concerned as they were.
    if (VariableManager* camVars = Kamera ? Kamera->getComponent<VariableManager>() : nullptr)
        if (camVars->SipKamera) VznikSipCamera = &camVars->SipKamera->transform();
    if (VariableManager* hudVars = guisSkriptt ? guisSkriptt->getComponent<VariableManager>() : nullptr) {
        nejsouSipyTEXT = hudVars->NejsouSipy;
        if (hudVars->SipyText) text = hudVars->SipyText->getComponentInChildren<Text>();
    }
    if (nejsouSipyTEXT) nejsouSipyTEXT->setActive(false);

    // Slot 6 is written next, so the list needs at least seven entries; a longer one is not cut.
    if (objekty2.size() < 7) objekty2.resize(7);
    objekty2[6] = world.findWithTag("attackbutton");
    if (objekty2[6]) objekty2[6]->setActive(false);

    // The time scale is global, so a pause or slow motion still in force would otherwise carry
    // over into this start.
    Time::timeScale = 1.0f;

    hero = &transform();
    // Takes the Animation's own clip as the current one and falls back to "idle" when there is no
    // Animation or no clip is set.
    aC = a && !a->clip.empty() ? a->clip : "idle";
    impactM = "land";

    hMotor = getComponent<HeroMotor>();
    hClimb = getComponent<HeroClimb>();
    hPhys = getComponent<HeroPhysic>();
    hSwim = getComponent<HeroSwim>();
    // All four are dereferenced below without further tests, so a single missing one ends start
    // here, with no handler subscribed and no weapons set up. The HUD lookups and the time scale
    // above have taken effect by then.
    if (!hMotor || !hClimb || !hPhys || !hSwim) {
        Log::error("HeroAnim on \"" + gameObject().name() +
                   "\": the hero needs HeroMotor, HeroClimb, HeroPhysic and HeroSwim beside it; HeroAnim is off");
        setEnabled(false);
        return;
    }
    hMotor->doJumpDel.subscribe(this, &HeroAnim::DoJump);
    hMotor->doBalanceDel.subscribe(this, &HeroAnim::DoBalance);
    hMotor->doCombatDel.subscribe(this, &HeroAnim::DoCombat);
    hMotor->doSwitchWeapDel.subscribe(this, &HeroAnim::DoSwitchWeapons);
    hMotor->doEvadeDel.subscribe(this, &HeroAnim::DoEvade);
    hMotor->doSneakDel.subscribe(this, &HeroAnim::DoSneak);
    hClimb->doClimbDel.subscribe(this, &HeroAnim::DoClimb);
    hSwim->doSwimDel.subscribe(this, &HeroAnim::DoSwim);
    hPhys->doPhysDel.subscribe(this, &HeroAnim::DoPhysx);

    currRot = 0.0f;
    leanRot = 0.0f;
    lastRootForward = transform().forward();

    chooseLoadout();
    showStartWeapons();
    DoSwitchWeapons();

    // Set after the weapon calls, so whatever those leave in these three states is cleared.
    // mainState is not touched here.
    climbState = ClimbState::None;
    actionState = ActionState::None;
    evadeState = EvadeState::None;
    zataseni();
}

// Goes by the objects themselves, not by weaponState: one single in-hand object switched on is
// enough, and slots left empty are skipped.
bool HeroAnim::weaponInHand() const {
    for (const Ref<GameObject>& w : {sword_Hand, bow_Hand, rifle_Hand, pistol_Hand})
        if (w && w->activeSelf()) return true;
    return false;
}

// Landing is blocked from the moment of take-off, and "Fall" is due after the length of the jump
// clip, so the fall follows on from the end of the jump.
void HeroAnim::DoJump() {
    canLand = false;
    mainState = MainState::Jumping;
    invoke("Fall", clipLength("jump"));
}

void HeroAnim::DoBalance(bool b) { mainState = b ? MainState::Balance : normalOrCombat(); }

// Maps a direction key to an evade. An unknown string leaves evadeState as it was; if that is
// None, the call ends before mainState or lastMainState is changed.
void HeroAnim::DoEvade(const std::string& s) {
    if (s == "W") evadeState = EvadeState::Forward;
    else if (s == "S") evadeState = EvadeState::Backward;
    else if (s == "A") evadeState = EvadeState::Left;
    else if (s == "D") evadeState = EvadeState::Right;
    if (evadeState == EvadeState::None) return;
    // Must be saved before mainState is overwritten. DoSneak uses the same field as its memory.
    lastMainState = static_cast<int>(mainState);
    mainState = MainState::Evade;
    m_diving = false;
}

// Switches sneaking on or off and returns to the state before it. Only Normal and Combat are
// remembered, so a repeated switch-on does not overwrite the memory with Sneak: Combat, on, on,
// off ends in Combat. If the remembered state is neither of the two, switching off leaves
// mainState alone.
void HeroAnim::DoSneak(bool b) {
    const auto last = static_cast<MainState>(lastMainState);
    if (b) {
        if (mainState == MainState::Normal || mainState == MainState::Combat) lastMainState = static_cast<int>(mainState);
        mainState = MainState::Sneak;
    } else if (last == MainState::Normal || last == MainState::Combat) {
        mainState = last;
    }
}

// Translates the climbing component's names into ClimbState through a table. An unknown name keeps
// the present climbState, yet every call, "None" included, sets mainState to Climbing. A new climb
// state needs a row here to be reachable by name.
void HeroAnim::DoClimb(const std::string& s) {
    struct Entry {
        const char* name;
        ClimbState state;
    };
    static const Entry table[] = {
        {"None", ClimbState::None},         {"WallClimb", ClimbState::WallClimb}, {"WallJump", ClimbState::WallJump},
        {"PreOh", ClimbState::PreOh},       {"Overhang", ClimbState::Overhang},   {"Prepare", ClimbState::Prepare},
        {"PreShort", ClimbState::PreShort}, {"Ledge", ClimbState::Ledge},         {"Catch", ClimbState::Catch},
        {"Corner", ClimbState::Corner},     {"HangL", ClimbState::HangL},         {"HangR", ClimbState::HangR},
        {"Climb", ClimbState::Climb},       {"Short", ClimbState::Short},         {"Edge", ClimbState::Edge},
        {"Top", ClimbState::Top},
    };
    for (const Entry& e : table)
        if (s == e.name) climbState = e.state;
    // isShort outlasts the states in between: after "Short", a "HangL" or "HangR" still counts as
    // short, until "None", "Overhang" or "Climb" clears it.
    if (s == "None" || s == "Overhang" || s == "Climb") isShort = false;
    if (s == "Short") isShort = true;
    if (s == "Edge") climbMotion = false;
    mainState = MainState::Climbing;
}

// A hero whose motor reports ground under him keeps his present state; without a motor the call
// always switches to swimming.
void HeroAnim::DoSwim() {
    if (!hMotor || !hMotor->Grounded()) mainState = MainState::Swimming;
}

// Takes two kinds of message: "Start" and "End" change mainState, while the others only store
// which stand-up or impact motion is to be used. Unknown strings are ignored.
void HeroAnim::DoPhysx(const std::string& s) {
    if (s == "Start") {
        // Comes before the assignment, so that mainState ends up as Physic whatever the reset does
        // to it.
        EvadeReset();
        mainState = MainState::Physic;
    } else if (s == "End") {
        mainState = normalOrCombat();
    } else if (s == "Front" || s == "Back") {
        standUpM = s;
    } else if (s == "Roll_Impact") {
        // Stays in force until a "Land" message puts the plain landing back, which is also the
        // value set in start.
        impactM = "roll_impact";
    } else if (s == "Land") {
        impactM = "land";
    }
}

// Changes the shared touch controls, not a field of the hero, so the setting holds for whatever
// else reads swipes from that pad.
void HeroAnim::TouchPadSwipe(bool on) { TouchControls::get().setSwipeIn("FreeLookTouchPad", on); }

STIN_REGISTER_COMPONENT(HeroAnim)

}  // namespace stin
