/*
 * Makes a hinge's limits and current angle available as properties and hands limit edits on to the
 * physics world. Both setters store their values first and then call changed(false), so the rest
 * pose from which the angle is measured is kept.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace stin {

void HingeJoint::describe(TypeBuilder<HingeJoint>& t) {
    t.property<bool>("useLimits", [](const HingeJoint& j) { return j.useLimits(); },
                     [](HingeJoint& j, bool v) { j.setUseLimits(v); }, true);
    // setLimits takes the pair, so each limit property passes the other one's present value.
    // Setting 30 and then 60 on a new hinge goes through (30, 0) to (30, 60).
    t.property<float>("minLimit", [](const HingeJoint& j) { return j.minLimit(); },
                      [](HingeJoint& j, float v) { j.setLimits(v, j.maxLimit()); }, true);
    t.property<float>("maxLimit", [](const HingeJoint& j) { return j.maxLimit(); },
                      [](HingeJoint& j, float v) { j.setLimits(j.minLimit(), v); }, true);
    // The null setter makes the angle read-only.
    t.property<float>("angle", [](const HingeJoint& j) { return j.angle(); }, nullptr);
    for (const char* f : {"minLimit", "maxLimit"}) t.range(f, PhysicsLimits::kAngle);
}
STIN_REGISTER_COMPONENT(HingeJoint)

void HingeJoint::setUseLimits(bool on) {
    m_useLimits = on;
    changed(false);
}

void HingeJoint::setLimits(float min, float max) {
    m_min = min;
    m_max = max;
    changed(false);
}

float HingeJoint::angle() const { return PhysicsWorldImpl::hingeAngle(*this); }

}  // namespace stin
