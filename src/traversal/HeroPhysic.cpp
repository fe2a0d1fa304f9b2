#include "traversal/HeroPhysic.h"

#include <algorithm>

#include "hero/HeroAnim.h"
#include "hero/HeroHud.h"
#include "hero/HeroMotor.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "traversal/HeroClimb.h"

namespace stin {

namespace {
// A fatal fall shows the death screen this long after it is known to be fatal.
constexpr float kDeathScreenDelay = 1.0f;
}  // namespace

void HeroPhysic::describe(TypeBuilder<HeroPhysic>& t) {
    STIN_FIELDS(t, useRagdoll, startRagdollForce, endRagdollForce, velocityMultip, start, end, isRagdoll,
                hardSoftLandFactor, standUpMotionLength, rb, bones, hero, rootBone, hMotion, hMove, hClimb,
                guisSkriptt, ddead, worldFloor);
    t.op("deadGui", &HeroPhysic::deadGui);
}

void HeroPhysic::awake() {
    guisSkriptt = HeroHud::find();
    hero = &transform();
    hMotion = getComponent<HeroAnim>();
}

// The world as it was loaded: what falls or is thrown about later does not lower its floor.
void HeroPhysic::findWorldFloor() {
    m_floorFound = true;
    World& world = World::current();
    float lowest = std::numeric_limits<float>::infinity();
    for (const Collider* c : world.findObjectsOfType<Collider>())
        if (!c->isTrigger() && !c->transform().isChildOf(transform())) lowest = std::min(lowest, c->bounds().min().y);
    if (lowest < std::numeric_limits<float>::infinity()) worldFloor = lowest - kBelowWorld;
}

void HeroPhysic::update() {
    if (!m_floorFound) findWorldFloor();
    if (ddead || !hero || hero->position().y >= worldFloor) return;
    if (hMotion && hMotion->levelOver()) return;
    ddead = true;
    invoke("deadGui", kDeathScreenDelay);
}

void HeroPhysic::deadGui() {
    if (HeroHud* hud = guisSkriptt) hud->dead();
}

STIN_REGISTER_COMPONENT(HeroPhysic)

}  // namespace stin
