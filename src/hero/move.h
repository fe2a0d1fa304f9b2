#pragma once
// A projectile of the hero: an arrow from the bow, or a throwing star (hvezdice). It flies the
// projectile, sticks it into what it hits, bounces stars, and runs the kill camera that follows it in
// slow motion to its hit (moveKillCamera.cpp). Damage is dealt by what it hits, from its tag and `damage`.
//
// An arrow flies along the camera's line although it leaves the bow: its template's root moves to the
// camera's spawn point and travels straight along the view at 16 units per second, and the arrow,
// detached from it, chases it at `speed` and points at it. A star is steered along wherever the main
// camera looks for `cas` seconds, then falls.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"

namespace stin {

class Animation;
class AudioSource;
class Camera;
class Image;
class Rigidbody;

class move final : public Component {
    STIN_COMPONENT(move)
    static void describe(TypeBuilder<move>& t);

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& c) override;

    // Delayed calls.
    void kameraNum();
    void kameraKonec();
    void ZoomTestOn();
    void stopInvoke();
    // A star stops steering and falls under gravity.
    void Fall();

    // The projectile's damage for the stored difficulty "diff" and bow damage "dmgLuk".
    static int damageFor(int templateDamage, int diff, int dmgLuk);

    bool stop = false;
    bool stop1 = false;
    bool stop2 = false;
    bool leva = false, prava = false;
    bool cerveny = false;
    float OdchylkaLetu = 4.0f;
    Ref<Transform> VznikSipCamera;
    float speed = 0.0f;
    Ref<Transform> root;
    std::vector<std::string> Klipy;  // sound names
    Ref<AudioSource> audio;
    float step = 0.0f;
    bool hvezdice = false;
    Ref<Rigidbody> rb;
    int counter = 4;
    bool odraz = false;
    float odrazFloat = 0.0f;
    float cas = 0.6f;
    Ref<Animation> animace;
    Ref<GameObject> Kamera;
    std::string impactEffect;  // template name
    Ref<Transform> spawnpoint;
    Ref<Camera> HlavniKamera;
    bool KameraKonec = false;
    bool KameraZapnuta = false;
    LayerMask layerMask = LayerMask::all();
    bool zoomTest = false;
    Ref<Image> CrosHair;
    Ref<GameObject> Matros;
    int damage = 100;
    bool once = false;
    bool CrosHairBool = false;

private:
    void flyArrow();
    void lookAhead();
    void skipKillCamera();
    bool killCameraShows() const;
    // The kill camera's animation at double speed from the clip, then off half a second later.
    void pullKillCameraBack(const char* clip);
    void stopSpin();
    void playSound(std::size_t i);
    void setKinematic();
};

}  // namespace stin
