#pragma once
// The hero's state machine and what hangs on it: main state, clips, weapons, health, arrows, HUD hooks.
// HeroAnim.cpp holds the clip settings, the start step and the event handlers; HeroAnimWeapons.cpp the
// weapon models in hand and holster; HeroAnimLocomotion.cpp the clip dispatch, landing and the lean;
// HeroAnimClimb.cpp the climb clips; HeroAnimCombat.cpp the attack button, the melee actions and the HUD's
// weapon buttons; HeroAnimRanged.cpp the bow, the arrows, the guns and the spine aim; HeroAnimPickups.cpp
// the trigger volumes it enters, pickups, hits, death and the level's end.
#include <cstdint>
#include <string>
#include <vector>

#include "hero/HeroDelegates.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace stin {

class Animation;
class AudioSource;
class Camera;
class Image;
class Text;
class HeroHud;
class HeroMotor;
class HeroClimb;
class HeroPhysic;
class HeroSwim;

class HeroAnim final : public Component {
    STIN_COMPONENT(HeroAnim)
    static void describe(TypeBuilder<HeroAnim>& t);

    enum class MainState : std::int32_t {
        Normal = 0, Jumping = 1, Falling = 2, Landing = 3, Climbing = 4, Swimming = 5,
        Balance = 6, Physic = 7, Sneak = 8, Evade = 9, Combat = 10
    };
    enum class WeaponState : std::int32_t { Unarmed = 0, Sword = 1, Bow = 2, Rifle = 3, Pistol = 4, None = 5 };
    enum class ActionState : std::int32_t {
        Attack_L1 = 0, Attack_L2 = 1, Attack_L3 = 2, Attack_R1 = 3, Attack_R2 = 4, Attack_R3 = 5,
        Unarmed_L1 = 6, Unarmed_L2 = 7, Unarmed_R1 = 8, Unarmed_R2 = 9, DrawSword = 10, ThrowShuriken = 11,
        Dance1 = 12, Dance2 = 13, Dance3 = 14, PullLever = 15, PushButton = 16, ShootBow = 17, DrawBow = 18,
        ShootRifle = 19, DrawRifle = 20, ReloadRifle = 21, ShootPistol = 22, DrawPistol = 23, ReloadPistol = 24,
        None = 25
    };
    enum class EvadeState : std::int32_t { Forward = 0, Backward = 1, Left = 2, Right = 3, None = 4 };
    enum class ClimbState : std::int32_t {
        WallClimb = 0, WallJump = 1, Overhang = 2, Prepare = 3, PreShort = 4, PreOh = 5, Ledge = 6, Catch = 7,
        Climb = 8, Short = 9, Edge = 10, Corner = 11, HangL = 12, HangR = 13, Top = 14, None = 15
    };

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;

    // Hero event handlers.
    void DoJump();
    void DoBalance(bool b);
    void DoCombat();
    void DoSwitchWeapons();
    void DoEvade(const std::string& s);
    void DoSneak(bool b);
    void DoClimb(const std::string& s);
    void DoSwim();
    void DoPhysx(const std::string& s);

    void Fall();
    void EvadeReset();
    void kotoulKonec();
    // Puts every weapon away and leaves the hero on foot.
    void zataseni();
    // The look pad's swipe-in switch.
    void TouchPadSwipe(bool on);

    // One attack of the on-screen attack button.
    void atttack();
    // The HUD's sword and bow buttons.
    void vytahnoutMec();
    void vytahnoutLuk();
    // Fires the next arrow from the bow.
    void sipp();
    // Delayed calls.
    void AtT();
    void aktivaceToTrue();
    void ZoomOff();
    void nejsouSipyOFF();

    // The trigger volumes the hero enters: the level's objects hear of each through doEnterDel and react
    // for themselves; arrow bundles, stars, hints and hazards are the hero's own.
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    // What the level's objects do to the hero. Gold is counted for the run and stored at once; food heals
    // only below 100 health, with no upper limit; both show their pop-up.
    void addGold(int amount);
    void heal(int energy);
    // One hit: 5 health. Enemies call it; explosions reach it by the message "utok".
    void utok();
    void deadState();
    // The hero's part of the level's end, after the HUD's: the level-complete panel with the gold and
    // stars of the run, and the game stops 2 s later.
    void finish();
    // The level is finished: hits, deaths and trigger volumes no longer count.
    bool levelOver() const;
    // Killed in combat or by a fall: nothing it meets counts any more.
    bool isDead() const;
    bool ownBone(const Collider& other) const;
    // Delayed calls.
    void pausee();
    void pauseed();
    void TakeTextOff();
    void vypniSkokLabel();
    void sipkaBack();
    void BezSena();

    // Any of the in-hand weapon objects is shown.
    bool weaponInHand() const;
    // Combat with a weapon in hand, Normal otherwise.
    MainState normalOrCombat() const { return weaponInHand() ? MainState::Combat : MainState::Normal; }

    bool useMotions = true;
    Ref<HeroHud> guisSkriptt;
    float walkSpeed = 0.5f;
    float runSpeed = 2.7f;
    float sprintSpeed = 6.0f;
    float rotateSpeed = 3.0f;
    float shuffleSpeed = 7.0f;
    float stopMotionModifier = 1.56f;
    MainState mainState = MainState::Falling;
    WeaponState weaponState = WeaponState::None;
    ActionState actionState = ActionState::None;
    EvadeState evadeState = EvadeState::None;
    ClimbState climbState = ClimbState::None;
    Ref<GameObject> sword_Hand, sword_Holster, bow_Hand, bow_Holster, bow_Quiver, rifle_Hand, rifle_Holster,
        pistol_Hand, pistol_Holster;
    std::vector<Ref<GameObject>> bows_Holster, axes_Holster, maces_Holster, swords_Holster, bows_Hand, axes_Hand,
        maces_Hand, swords_Hand;
    bool useProceduralMotions = true;
    Ref<Transform> rootBone, spine, spine2, head;
    MotionSendSpeedDelegate doSpeedDel;
    EvadeSwitchDelegate doSwitchDel;
    MeleeDelegate doMeleeDel;
    EnterDelegate doEnterDel;
    Ref<GameObject> lastWeapon;
    Ref<Transform> hero;
    Ref<Animation> a;
    float currRot = 0.0f, leanRot = 0.0f;
    Vector3 lastRootForward;
    Ref<HeroMotor> hMotor;
    Ref<HeroClimb> hClimb;
    Ref<HeroPhysic> hPhys;
    Ref<HeroSwim> hSwim;
    bool canLand = true;
    bool inSprintJump = false;
    bool stopMotion = false, stopMotionSword = false;
    bool impactRoll = false;
    std::string impactM;  // clip names
    std::string aC;
    bool climbMotion = false, prepareMotion = false, preShortMotion = false, shortMotion = false,
         overhangMotion = false;
    std::string standUpM = " ";
    bool isShort = false;
    bool isWeaponDraw = false;
    int lastMainState = 0;
    Ref<Image> CrosHair;
    Ref<Camera> Kamera;
    std::vector<Ref<GameObject>> objekty2;
    int counter = 0;
    int zivoty = 100;
    bool zbran = false;
    std::vector<std::string> zvuk;  // clip names, played through the hero's audio source
    Ref<Text> zivotyy;
    Ref<Text> text;
    int pocetSipu = 0, pocetSipuRed = 0, celkemSipy = 0;
    bool dontDie = false;
    std::vector<std::string> klipy;  // clip names
    std::vector<Ref<GameObject>> TakeText;
    int Gold = 0;
    bool sipkaaa = false;
    bool aktivace = true;
    Ref<GameObject> nejsouSipyTEXT;
    bool nejsouSip = false;
    bool kotoul = false;
    int counterr = 0;
    Ref<Transform> bodVznikuSipu;
    std::vector<std::string> sip;  // template names
    int DruhSipu = 0;
    Ref<GameObject> SipObjekt;
    bool utok2 = false;
    int fallingCounter = 0;
    float cas = 0.0f;
    float cass2 = 1.33f;
    bool odpocet = false, vystrel = false, zvukLuk = false, Utokk = false;
    bool deady = false;
    float targetAngle = 0.0f;
    float minAngleY = -5.0f, maxAngleY = 10.0f;
    float xAngl = 0.0f;
    float Lerp1 = 0.0f, Lerp2 = 0.0f, Lerp3 = 0.0f, Lerp4 = 0.0f;
    float coofi = 2.0f;
    Ref<Transform> VznikSipCamera;

    // Name of the placeholder that stands in for a weapon object the scene leaves empty.
    static constexpr const char* kEmptyWeapon = "emptyObj";

private:
    struct GroundVariant;
    static const GroundVariant kUnarmed, kSword, kBow, kRifle, kPistol;
    struct Gun;
    static const Gun kRifleGun, kPistolGun;

    void applyClipSettings();
    // Shows or hides objekty2[i]; an empty or missing slot is left alone.
    void showHud(std::size_t i, bool on);
    void chooseLoadout();
    void showStartWeapons();
    Routine drawRoutine(Ref<GameObject> shown, Ref<GameObject> hidden, float delay);
    Routine swapRoutine(Ref<GameObject> shown, Ref<GameObject> hidden);

    void dispatchClips();
    void groundLocomotion(const GroundVariant& v);
    void groundClips(const GroundVariant& v);
    void sneakLocomotion();
    void balanceLocomotion();
    // Turn-in-place while standing: false when the facing has not moved from lastRootForward.
    bool turnInPlace(const char* turnL, const char* turnR);
    void jumpClip();
    void landingClip();
    void evadeClips();
    void AtKStateSpeedSender();
    void lean();

    // Per frame, before the clips: the attack button, and the bow's draw on it.
    void attackButton();
    void bowCountdown();
    void bowAttackHeld();
    // The action steps of the ground locomotion variants.
    void unarmedActionStep();
    void swordActionStep();
    void bowActionStep();
    void rifleActionStep();
    void pistolActionStep();
    void gunActionStep(const Gun& g);
    // After the frame's updates, before the lean.
    void CheckSpineIK();
    void bendSpine(const Vector3& axis);
    // The sword and bow buttons share everything but the weapon.
    void vytahnout(WeaponState weapon);
    // DoCombat can draw or holster now: on the ground, not climbing, no draw running.
    bool canSwapModels() const;
    void showNoArrows(bool on);
    void showAttackImage(bool on);
    void setCameraBool(const char* parameter, bool value);
    void crosshair(bool on);
    // celkemSipy in the arrow text: red while red arrows are left (the next one is red), else yellow.
    void showArrowCount();
    // The parts of entering a trigger volume.
    void arrowBundle(GameObject& bundle);
    void showPopup(std::size_t shown, const std::string& label);
    void showHealth();
    void playSound(const std::vector<std::string>& sounds, std::size_t i);

    void climbClips();
    // The climbing input: the HUD's axes, or the engine's without a HUD.
    float climbAxis(const char* name) const;
    // One of three clips at random, played to its end while its flag holds.
    Routine OverhangRandom(const char* clip1, const char* clip2, const char* clip3);
    Routine PrepareRandom(const char* clip1, const char* clip2, const char* clip3);
    Routine PreShortRandom(const char* clip1, const char* clip2, const char* clip3);
    Routine ClimbRandom(const char* clip1, const char* clip2, const char* clip3);
    Routine ShortRandom(const char* clip1, const char* clip2, const char* clip3);
    Routine randomClip(bool& flag, const char* clip1, const char* clip2, const char* clip3);

    Vector3 bodyVelocity() const;  // horizontal
    // Clip playback by name; a clip the player lacks reads as stopped at time 0 with length 0.
    void fade(const std::string& clip, float seconds = 0.3f);
    bool clipPlaying(const std::string& clip) const;
    float clipTime(const std::string& clip) const;
    float clipLength(const std::string& clip) const;
    void setClipSpeed(const std::string& clip, float speed);

    bool m_diving = false;  // this evade dives in the air: "cliff_jump" was started for it
};

}  // namespace stin
