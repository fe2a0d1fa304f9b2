/*
 * Holds the limits of a ball joint and exposes them as properties. Limits are set in pairs, so
 * each single-value property passes the other half's current value along with its own. The setters
 * store first and then call changed(), so whatever reacts to it reads the new values.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsLimits.h"

namespace stin {

void CharacterJoint::describe(TypeBuilder<CharacterJoint>& t) {
    t.property<Vector3>("swingAxis", [](const CharacterJoint& j) { return j.swingAxis(); },
                        [](CharacterJoint& j, Vector3 v) { j.setSwingAxis(v); }, true);
    t.property<float>("lowTwistLimit", [](const CharacterJoint& j) { return j.lowTwistLimit(); },
                      [](CharacterJoint& j, float v) { j.setTwistLimits(v, j.highTwistLimit()); }, true);
    t.property<float>("highTwistLimit", [](const CharacterJoint& j) { return j.highTwistLimit(); },
                      [](CharacterJoint& j, float v) { j.setTwistLimits(j.lowTwistLimit(), v); }, true);
    t.property<float>("swing1Limit", [](const CharacterJoint& j) { return j.swing1Limit(); },
                      [](CharacterJoint& j, float v) { j.setSwingLimits(v, j.swing2Limit()); }, true);
    t.property<float>("swing2Limit", [](const CharacterJoint& j) { return j.swing2Limit(); },
                      [](CharacterJoint& j, float v) { j.setSwingLimits(j.swing1Limit(), v); }, true);
    // Twist limits are signed ends of a range, such as the default -20 to 70, while a swing limit
    // is one angle from 0 to 180.
    for (const char* f : {"lowTwistLimit", "highTwistLimit"}) t.range(f, PhysicsLimits::kAngle);
    for (const char* f : {"swing1Limit", "swing2Limit"}) t.range(f, FieldRange::between(0, 180));
}
STIN_REGISTER_COMPONENT(CharacterJoint)

void CharacterJoint::setSwingAxis(const Vector3& a) {
    m_swingAxis = a;
    // An axis change passes true, unlike the two limit setters below, which pass false.
    changed(true);
}

void CharacterJoint::setTwistLimits(float low, float high) {
    m_lowTwist = low;
    m_highTwist = high;
    // One call after both ends are stored, so no half-updated range is announced.
    changed(false);
}

void CharacterJoint::setSwingLimits(float swing1, float swing2) {
    m_swing1 = swing1;
    m_swing2 = swing2;
    changed(false);
}

}  // namespace stin
