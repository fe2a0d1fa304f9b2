#pragma once
// Swimming and diving of the hero: a water volume (a trigger named "WaterTrigger", the top of its bounds
// the surface) takes the hero from the motor, floats it offsetToSurf below the surface and swims it by the
// direction input relative to its facing; a steep look down dives.
#include <string>
#include <vector>

#include "hero/HeroDelegates.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace stin {

class Rigidbody;
class HeroMotor;
class HeroPhysic;
class HeroCamera;
class HeroClimb;

class HeroSwim final : public Component {
    STIN_COMPONENT(HeroSwim)
    static void describe(TypeBuilder<HeroSwim>& t);

    void awake() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    // The ragdoll's end: the capsule, on again, finds the water anew if it is in it.
    void DoPhys(const std::string& s);

    bool canSwim = true;
    float swimSpeed = 2.5f;
    float rotationSpeed = 1.0f;
    float waterDrag = 1.4f;
    float offsetToSurf = 1.6f;
    bool isSwimming = false;
    Vector3 liftVector{0.0f, 2.0f, 0.0f};
    SwimDelegate doSwimDel;
    Ref<Transform> hero;
    Ref<Rigidbody> rb;
    Ref<Transform> cam;
    Ref<HeroMotor> hMove;
    Ref<HeroPhysic> hPhys;
    Ref<HeroCamera> hCam;
    Ref<HeroClimb> hClimb;
    float distY = 0.0f;
    Vector3 diveVec;
    float curAngle = 0.0f;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootB;
    Ref<GameObject> surfSplash;
    bool plavat = false;
    float dopredu = 0.0f;
    float dostran = 0.0f;
    float diveAngle = 0.0f;
    float speed = 0.0f;
    Vector3 swimInput;

private:
    void floating();
    void swimMovement();
    void waterRagdoll();
    Routine splash();
    bool climbing() const;
    bool ragdollCapsuleOff() const;
    void leaveWater();
};

}  // namespace stin
