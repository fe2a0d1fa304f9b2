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
    t.field("useMotions", &HeroAnim::useMotions)
        .field("guisSkriptt", &HeroAnim::guisSkriptt)
        .field("walkSpeed", &HeroAnim::walkSpeed)
        .field("runSpeed", &HeroAnim::runSpeed)
        .field("sprintSpeed", &HeroAnim::sprintSpeed)
        .field("rotateSpeed", &HeroAnim::rotateSpeed)
        .field("shuffleSpeed", &HeroAnim::shuffleSpeed)
        .field("stopMotionModifier", &HeroAnim::stopMotionModifier)
        .field("mainState", &HeroAnim::mainState)
        .field("weaponState", &HeroAnim::weaponState)
        .field("actionState", &HeroAnim::actionState)
        .field("evadeState", &HeroAnim::evadeState)
        .field("climbState", &HeroAnim::climbState)
        .field("sword_Hand", &HeroAnim::sword_Hand)
        .field("sword_Holster", &HeroAnim::sword_Holster)
        .field("bow_Hand", &HeroAnim::bow_Hand)
        .field("bow_Holster", &HeroAnim::bow_Holster)
        .field("bow_Quiver", &HeroAnim::bow_Quiver)
        .field("rifle_Hand", &HeroAnim::rifle_Hand)
        .field("rifle_Holster", &HeroAnim::rifle_Holster)
        .field("pistol_Hand", &HeroAnim::pistol_Hand)
        .field("pistol_Holster", &HeroAnim::pistol_Holster)
        .field("bows_Holster", &HeroAnim::bows_Holster)
        .field("axes_Holster", &HeroAnim::axes_Holster)
        .field("maces_Holster", &HeroAnim::maces_Holster)
        .field("swords_Holster", &HeroAnim::swords_Holster)
        .field("bows_Hand", &HeroAnim::bows_Hand)
        .field("axes_Hand", &HeroAnim::axes_Hand)
        .field("maces_Hand", &HeroAnim::maces_Hand)
        .field("swords_Hand", &HeroAnim::swords_Hand)
        .field("useProceduralMotions", &HeroAnim::useProceduralMotions)
        .field("rootBone", &HeroAnim::rootBone)
        .field("spine", &HeroAnim::spine)
        .field("spine2", &HeroAnim::spine2)
        .field("head", &HeroAnim::head)
        .field("lastWeapon", &HeroAnim::lastWeapon)
        .field("hero", &HeroAnim::hero)
        .field("currRot", &HeroAnim::currRot)
        .field("leanRot", &HeroAnim::leanRot)
        .field("lastRootForward", &HeroAnim::lastRootForward)
        .field("hMotor", &HeroAnim::hMotor)
        .field("hClimb", &HeroAnim::hClimb)
        .field("hPhys", &HeroAnim::hPhys)
        .field("hSwim", &HeroAnim::hSwim)
        .field("canLand", &HeroAnim::canLand)
        .field("inSprintJump", &HeroAnim::inSprintJump)
        .field("stopMotion", &HeroAnim::stopMotion)
        .field("stopMotionSword", &HeroAnim::stopMotionSword)
        .field("impactRoll", &HeroAnim::impactRoll)
        .field("impactM", &HeroAnim::impactM)
        .field("aC", &HeroAnim::aC)
        .field("climbMotion", &HeroAnim::climbMotion)
        .field("prepareMotion", &HeroAnim::prepareMotion)
        .field("preShortMotion", &HeroAnim::preShortMotion)
        .field("shortMotion", &HeroAnim::shortMotion)
        .field("overhangMotion", &HeroAnim::overhangMotion)
        .field("standUpM", &HeroAnim::standUpM)
        .field("isShort", &HeroAnim::isShort)
        .field("isWeaponDraw", &HeroAnim::isWeaponDraw)
        .field("lastMainState", &HeroAnim::lastMainState)
        .field("objekty2", &HeroAnim::objekty2)
        .field("counter", &HeroAnim::counter)
        .field("zivoty", &HeroAnim::zivoty)
        .field("zbran", &HeroAnim::zbran)
        .field("pocetSipu", &HeroAnim::pocetSipu)
        .field("pocetSipuRed", &HeroAnim::pocetSipuRed)
        .field("celkemSipy", &HeroAnim::celkemSipy)
        .field("dontDie", &HeroAnim::dontDie)
        .field("TakeText", &HeroAnim::TakeText)
        .field("Gold", &HeroAnim::Gold)
        .field("sipkaaa", &HeroAnim::sipkaaa)
        .field("aktivace", &HeroAnim::aktivace)
        .field("nejsouSipyTEXT", &HeroAnim::nejsouSipyTEXT)
        .field("nejsouSip", &HeroAnim::nejsouSip)
        .field("kotoul", &HeroAnim::kotoul)
        .field("counterr", &HeroAnim::counterr)
        .field("bodVznikuSipu", &HeroAnim::bodVznikuSipu)
        .field("sip", &HeroAnim::sip)
        .field("DruhSipu", &HeroAnim::DruhSipu)
        .field("SipObjekt", &HeroAnim::SipObjekt)
        .field("utok2", &HeroAnim::utok2)
        .field("fallingCounter", &HeroAnim::fallingCounter)
        .field("cas", &HeroAnim::cas)
        .field("cass2", &HeroAnim::cass2)
        .field("odpocet", &HeroAnim::odpocet)
        .field("vystrel", &HeroAnim::vystrel)
        .field("zvukLuk", &HeroAnim::zvukLuk)
        .field("Utokk", &HeroAnim::Utokk)
        .field("deady", &HeroAnim::deady)
        .field("targetAngle", &HeroAnim::targetAngle)
        .field("minAngleY", &HeroAnim::minAngleY)
        .field("maxAngleY", &HeroAnim::maxAngleY)
        .field("xAngl", &HeroAnim::xAngl)
        .field("Lerp1", &HeroAnim::Lerp1)
        .field("Lerp2", &HeroAnim::Lerp2)
        .field("Lerp3", &HeroAnim::Lerp3)
        .field("Lerp4", &HeroAnim::Lerp4)
        .field("coofi", &HeroAnim::coofi)
        .field("VznikSipCamera", &HeroAnim::VznikSipCamera);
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
