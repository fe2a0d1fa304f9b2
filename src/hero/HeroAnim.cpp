#include "hero/HeroAnim.h"

#include "hero/HeroMotor.h"
#include "hero/guiskript.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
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
                lastWeapon, hero, currRot, leanRot, lastRootForward, hMotor, hClimb, hPhys, hSwim, canLand,
                inSprintJump, stopMotion, stopMotionSword, impactRoll, impactM, aC, climbMotion,
                prepareMotion, preShortMotion, shortMotion, overhangMotion, standUpM, isShort, isWeaponDraw,
                lastMainState, objekty2, counter, zivoty, zbran, pocetSipu, pocetSipuRed, celkemSipy,
                dontDie, TakeText, Gold, sipkaaa, aktivace, nejsouSipyTEXT, nejsouSip, kotoul, counterr,
                bodVznikuSipu, sip, DruhSipu, SipObjekt, utok2, fallingCounter, cas, cass2, odpocet, vystrel,
                zvukLuk, Utokk, deady, targetAngle, minAngleY, maxAngleY, xAngl, Lerp1, Lerp2, Lerp3, Lerp4,
                coofi, VznikSipCamera);
    t.op("DoJump", &HeroAnim::DoJump)
        .op("DoEvade", &HeroAnim::DoEvade)
        .op("DoClimb", &HeroAnim::DoClimb)
        .op("DoSwim", &HeroAnim::DoSwim)
        .op("DoPhysx", &HeroAnim::DoPhysx)
        .op("Fall", &HeroAnim::Fall)
        .op("EvadeReset", &HeroAnim::EvadeReset)
        .op("kotoulKonec", &HeroAnim::kotoulKonec);
}

void HeroAnim::start() {
    if (GameObject* gui = World::current().findWithTag("gui")) guisSkriptt = gui->getComponent<guiskript>();
    Time::timeScale = 1.0f;
    hero = &transform();
    impactM = "land";
    hMotor = getComponent<HeroMotor>();
    hClimb = getComponent<HeroClimb>();
    hPhys = getComponent<HeroPhysic>();
    hSwim = getComponent<HeroSwim>();
    if (!hMotor || !hClimb || !hPhys || !hSwim) {
        Log::error("HeroAnim on \"" + gameObject().name() +
                   "\": the hero needs HeroMotor, HeroClimb, HeroPhysic and HeroSwim beside it; HeroAnim is off");
        setEnabled(false);
        return;
    }
    hMotor->doJumpDel.subscribe(this, &HeroAnim::DoJump);
    hMotor->doBalanceDel.subscribe(this, &HeroAnim::DoBalance);
    hMotor->doEvadeDel.subscribe(this, &HeroAnim::DoEvade);
    hMotor->doSneakDel.subscribe(this, &HeroAnim::DoSneak);
    hClimb->doClimbDel.subscribe(this, &HeroAnim::DoClimb);
    hSwim->doSwimDel.subscribe(this, &HeroAnim::DoSwim);
    hPhys->doPhysDel.subscribe(this, &HeroAnim::DoPhysx);
    currRot = 0.0f;
    leanRot = 0.0f;
    lastRootForward = transform().forward();
    climbState = ClimbState::None;
    actionState = ActionState::None;
    evadeState = EvadeState::None;
    mainState = MainState::Normal;
    weaponState = WeaponState::None;
}

bool HeroAnim::weaponInHand() const {
    for (const Ref<GameObject>& w : {sword_Hand, bow_Hand, rifle_Hand, pistol_Hand})
        if (w && w->activeSelf()) return true;
    return false;
}

void HeroAnim::DoJump() {
    canLand = false;
    mainState = MainState::Jumping;
}

void HeroAnim::DoBalance(bool b) { mainState = b ? MainState::Balance : normalOrCombat(); }

void HeroAnim::DoEvade(const std::string& s) {
    if (s == "W") evadeState = EvadeState::Forward;
    else if (s == "S") evadeState = EvadeState::Backward;
    else if (s == "A") evadeState = EvadeState::Left;
    else if (s == "D") evadeState = EvadeState::Right;
    if (evadeState == EvadeState::None) return;
    lastMainState = static_cast<int>(mainState);
    mainState = MainState::Evade;
}

void HeroAnim::DoSneak(bool b) {
    const auto last = static_cast<MainState>(lastMainState);
    if (b) {
        if (mainState == MainState::Normal || mainState == MainState::Combat) lastMainState = static_cast<int>(mainState);
        mainState = MainState::Sneak;
    } else if (last == MainState::Normal || last == MainState::Combat) {
        mainState = last;
    }
}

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
    if (s == "None" || s == "Overhang" || s == "Climb") isShort = false;
    if (s == "Short") isShort = true;
    if (s == "Edge") climbMotion = false;
    mainState = MainState::Climbing;
}

void HeroAnim::DoSwim() {
    if (!hMotor || !hMotor->Grounded()) mainState = MainState::Swimming;
}

void HeroAnim::DoPhysx(const std::string& s) {
    if (s == "Start") {
        EvadeReset();
        mainState = MainState::Physic;
    } else if (s == "End") {
        mainState = normalOrCombat();
    } else if (s == "Front" || s == "Back") {
        standUpM = s;
    } else if (s == "Roll_Impact") {
        impactM = "roll_impact";
    } else if (s == "Land") {
        impactM = "land";
    }
}

void HeroAnim::Fall() {
    if (hMotor && !hMotor->Grounded() && climbState == ClimbState::None && !(hSwim && hSwim->isSwimming) &&
        mainState != MainState::Physic && mainState != MainState::Evade)
        mainState = MainState::Falling;
}

void HeroAnim::EvadeReset() {
    doSwitchDel(false);
    const auto last = static_cast<MainState>(lastMainState);
    mainState = (last == MainState::Jumping || last == MainState::Falling || last == MainState::Balance) ? normalOrCombat()
                                                                                                           : last;
    currRot = Mathf::lerp(currRot, 0.0f, Time::deltaTime);
    leanRot = 0.0f;
    targetAngle = 0.0f;
    invoke("kotoulKonec", 0.5f);
    evadeState = EvadeState::None;
}

void HeroAnim::kotoulKonec() {
    cancelInvoke("kotoulKonec");
    kotoul = false;
    targetAngle = 0.0f;
}

void HeroAnim::TouchPadSwipe(bool on) { TouchControls::get().setSwipeIn("FreeLookTouchPad", on); }

STIN_REGISTER_COMPONENT(HeroAnim)

}  // namespace stin
