/*
 * Drives a projectile from launch until it sticks or is destroyed. start() scales the damage and
 * sets up one of two flight modes chosen by hvezdice: arrows move by position in update(), stars
 * by rigidbody velocity in fixedUpdate(). The trigger and collision callbacks steer the rest
 * through shared flags: stop halts an arrow, stop1 ends a star's flight and stop2 its steering.
 * Camera switches and the freeze after an enemy hit run as delayed calls, which later events may
 * cancel.
 */
#include "hero/move.h"

#include <string_view>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Resources.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"

namespace stin {

namespace {

constexpr float kRootSpeed = 16.0f;       // the arrow's root travels the camera's line this fast
constexpr float kLookAhead = 500.0f;
constexpr float kKillCameraFov = 60.0f;   // the kill camera starts only while the view is zoomed in narrower
constexpr float kStarLife = 10.0f;
constexpr float kArrowLife = 30.0f;
constexpr float kSteering = 0.6f;
constexpr int kIgnoredLayer = 10;
constexpr Color kRedGlow{2.0f, 0.0f, 2.0f, 1.0f};
constexpr const char* kCombatTutorial = "0_Combat tutorial";

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

void move::describe(TypeBuilder<move>& t) {
    STIN_FIELDS(t, stop, stop1, stop2, leva, prava, cerveny, OdchylkaLetu, VznikSipCamera, speed, root, Klipy, audio,
                step, hvezdice, rb, counter, odraz, odrazFloat, cas, animace, Kamera, impactEffect, spawnpoint,
                HlavniKamera, KameraKonec, KameraZapnuta, layerMask, zoomTest, CrosHair, Matros, damage, once,
                CrosHairBool);
    // The invoke() and cancelInvoke() calls name methods as strings, so those names have to match
    // the methods registered here.
    t.op("kameraNum", &move::kameraNum)
        .op("kameraKonec", &move::kameraKonec)
        .op("ZoomTestOn", &move::ZoomTestOn)
        .op("stopInvoke", &move::stopInvoke)
        .op("Fall", &move::Fall);
}

// Difficulty 1 adds the bonus once, 0 twice and any other value half of it by integer division: a
// template damage of 100 with dmgLuk 15 gives 115, 130 and 107.
int move::damageFor(int templateDamage, int diff, int dmgLuk) {
    if (diff == 1) return templateDamage + dmgLuk;
    if (diff == 0) return templateDamage + 2 * dmgLuk;
    return templateDamage + dmgLuk / 2;
}

void move::start() {
    // The field is both the template value read and the result written, so running this twice
    // would add the bonus twice.
    damage = damageFor(damage, Prefs::getInt("diff"), Prefs::getInt("dmgLuk"));
    World& world = World::current();
    if (GameObject* cross = world.findWithTag("CrosHair")) CrosHair = cross->getComponent<Image>();
    HlavniKamera = Camera::main();
    // Taken before the arrow is detached below; afterwards the arrow would be its own root.
    root = &transform().root();
    if (hvezdice && Kamera && Random::range(0, 4) == 0 && world.activeSceneName != kCombatTutorial) {
        // kameraNum() is a toggle, so this call turns the camera on; kameraKonec() turns it off
        // and bounds the shot.
        invoke("kameraNum", 0.05f);
        invoke("kameraKonec", 4.0f);
    }
    // For a star this is the number of bounces left; at 0 the next hit makes it stick.
    counter = Random::range(0, 4);
    audio = getComponent<AudioSource>();
    if (hvezdice) {
        rb = getComponent<Rigidbody>();
        world.destroy(&gameObject(), kStarLife);
        world.destroy(&root->gameObject(), kStarLife + 1.0f);
    } else {
        // Holds lookAhead() off for the first 0.2 s, until ZoomTestOn() clears the flag.
        zoomTest = true;
        invoke("ZoomTestOn", 0.2f);
        // The arrow has to leave the root's hierarchy, or moving the root would carry it along
        // instead of letting it chase.
        transform().setParent(nullptr);
        if (VznikSipCamera) {
            root->setPosition(VznikSipCamera->position());
            root->setEulerAngles(VznikSipCamera->eulerAngles());
        } else {
            Log::error("move on \"" + gameObject().name() +
                       "\": VznikSipCamera is not set; the arrow flies from where it was made");
        }
        world.destroy(&gameObject(), kArrowLife);
        world.destroy(&root->gameObject(), kArrowLife + 1.0f);
    }
    if (cerveny && Matros)
        if (Renderer* r = Matros->getComponent<Renderer>()) r->material().setColor("_EmissionColor", kRedGlow);
}

void move::update() {
    if (!hvezdice && !stop && !zoomTest) lookAhead();
    skipKillCamera();
    if (hvezdice) {
        if (stop1) return;
        cas -= Time::deltaTime;
        // Called on each further frame once the time is up; the stop2 check in Fall() makes the
        // repeats do nothing.
        if (cas <= 0.0f) Fall();
        const Vector3 v = rb ? rb->velocity() : Vector3::zero();
        // A zero velocity has no direction to look along, so the last rotation is kept.
        if (v.sqrMagnitude() > 0.0f) transform().setRotation(Quaternion::lookRotation(v));
        return;
    }
    if (!stop) flyArrow();
}

void move::lookAhead() {
    RaycastHit hit;
    // An early return leaves zoomTest false, so the next frame tries again. Once something is in
    // range and the view is zoomed in, the chance is drawn a single time, because zoomTest then
    // ends the search whatever the draw gave.
    if (!Physics::raycast(transform().position(), transform().forward(), hit, kLookAhead, layerMask)) return;
    if (!HlavniKamera || HlavniKamera->fieldOfView >= kKillCameraFov || !Kamera) return;
    if (Random::range(0, 3) == 0) {
        invoke("kameraNum", 0.3f);
        invoke("kameraKonec", 5.0f);
    }
    zoomTest = true;
}

void move::flyArrow() {
    const float dt = Time::deltaTime;
    step = speed * dt;
    // The arrow moves before the root does, which keeps the root ahead as something to look at.
    // moveTowards() does not pass its target: with a speed above 16 the arrow closes up, then
    // trails by one root step, 0.32 units at a 0.02 s frame.
    const Vector3 at = Vector3::moveTowards(transform().position(), root->position(), step);
    transform().setPosition(at);
    root->setPosition(root->position() + root->forward() * (kRootSpeed * dt));
    if ((root->position() - at).sqrMagnitude() > 0.0f) transform().lookAt(root->position());
}

void move::fixedUpdate() {
    // A star stuck in something or out of bounces has no more flight work.
    if (!hvezdice || stop2 || stop1 || !rb) return;
    // Rewritten on each physics step, so the star follows the view as it turns. Gravity could not
    // build up against this, which is why Fall() also sets stop2.
    if (HlavniKamera) rb->setVelocity(HlavniKamera->transform().forward() * speed);
    const float dt = Time::deltaTime;
    // Units to the right for this step. With odrazFloat = -30, prava set and OdchylkaLetu = 4, a
    // 0.02 s step gives -0.6 + 0.08 = -0.52, a move to the left.
    float sideways = 0.0f;
    if (odraz) sideways += odrazFloat * dt;
    if (leva) sideways -= OdchylkaLetu * dt;
    if (prava) sideways += OdchylkaLetu * dt;
    if (sideways != 0.0f) transform().setPosition(transform().position() + transform().right() * sideways);
}

void move::Fall() {
    if (stop2) return;
    if (rb) rb->setUseGravity(true);
    // With no bounces left, the falling star sticks at its next collision.
    counter = 0;
    stop2 = true;
}

void move::ZoomTestOn() { zoomTest = false; }

void move::stopInvoke() {
    // A star that hits an enemy schedules this after 0.01 s and again after 0.03 s; the first run
    // cancels the other.
    cancelInvoke("stopInvoke");
    setEnabled(false);
    stop = stop1 = true;
    setKinematic();
}

void move::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.compareTag("sud")) {
        zoomTest = true;
        if (hvezdice) return;
        stopSpin();
        // Tested first because kameraNum() would otherwise switch the camera on. The view and time
        // scale have to be restored before the arrow that manages them is destroyed.
        if (killCameraShows()) kameraNum();
        World::current().destroy(&root->gameObject(), 0.1f);
        World::current().destroy(&gameObject(), 0.1f);
        return;
    }
    if (!o.compareTag("barb")) return;
    if (hvezdice) {
        stopSpin();
        playSound(3);
        invoke("stopInvoke", 0.01f);
    }
    zoomTest = true;
    // A camera start that is still pending must not fire after the hit.
    cancelInvoke("kameraNum");
    if (killCameraShows() && !once) {
        if (Animation* a = Kamera->getComponent<Animation>()) a->play();
        invoke("kameraNum", 1.0f);
        once = true;
    }
    // The rest runs for the first enemy contact only. It sets stop1 and switches off the box
    // colliders, so they cause no further hits while the projectile is stuck.
    if (stop1) return;
    for (BoxCollider* box : gameObject().getComponentsInChildren<BoxCollider>(true)) box->setEnabled(false);
    stop1 = true;
    stopSpin();
    // stop is still false until this fires, so an arrow flies on for about 0.03 s and sinks in a
    // little.
    invoke("stopInvoke", 0.03f);
    // Stuck into the enemy's bone, it moves with the body from now on.
    Transform* bone = nullptr;
    // Looks at direct children only, and the last match wins. Without a match the projectile keeps
    // its present parent.
    for (Transform* child : o.transform().children()) {
        const std::string& name = child->gameObject().name();
        if (startsWith(name, "BarbarianP") || startsWith(name, "Hip") || startsWith(name, "MUMMY_")) bone = child;
    }
    if (bone) transform().setParent(bone);
}

void move::onCollisionEnter(const Collision& c) {
    const GameObject& o = c.gameObject();
    if (o.compareTag("barb") || o.layer() == kIgnoredLayer) return;
    zoomTest = true;
    if (hvezdice) {
        playSound(static_cast<std::size_t>(Random::range(0, 2)));
    } else {
        stopSpin();
        playSound(0);
        cancelInvoke("kameraNum");
        if (killCameraShows()) pullKillCameraBack("OddaleniKamSip");
    }
    // Ends an arrow's flight. A star's movement code does not read stop, so the star can still
    // bounce below.
    stop = true;
    if (!hvezdice) {
        stopSpin();
        setKinematic();
        return;
    }
    if (counter <= 0) {
        stop1 = true;
        stopSpin();
        setKinematic();
        if (KameraZapnuta) {
            cancelInvoke("kameraNum");
            if (Kamera && Kamera->activeSelf()) pullKillCameraBack("OddaleniKamHvezdice");
        }
        return;
    }
    if (!impactEffect.empty()) {
        if (const Prefab* fx = Resources::load(impactEffect))
            instantiate(*fx, spawnpoint ? spawnpoint->position() : transform().position(), transform().rotation());
    }
    odraz = true;
    odrazFloat = static_cast<float>(Random::range(10, 50));
    if (Random::range(0, 2) == 0) odrazFloat = -odrazFloat;
    counter -= 1;
    // A late bounce gains steering time: 0.4 s left becomes 0.6 s, while 0.6 s or more stays as it
    // is.
    if (cas < kSteering) cas *= 1.5f;
    // fixedUpdate() multiplies the camera's forward direction by speed, so the new sign sends the
    // star back against the view, and a second bounce sends it forward again.
    speed = -speed;
}

void move::stopSpin() {
    if (animace) animace->stop();
}

void move::playSound(std::size_t i) {
    // An index past the list or an empty name plays nothing, so a template may define fewer
    // sounds.
    if (audio && i < Klipy.size() && !Klipy[i].empty()) audio->playOneShotNamed(Klipy[i]);
}

void move::setKinematic() {
    // start() fetches rb only for stars, so an arrow's body is looked up here.
    if (Rigidbody* body = rb ? rb.get() : getComponent<Rigidbody>()) body->setIsKinematic(true);
}

STIN_REGISTER_COMPONENT(move)

}  // namespace stin
