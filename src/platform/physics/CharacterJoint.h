#pragma once
#include "platform/physics/Joint.h"

namespace stin {

// A ball joint with a twist about `axis` limited to [lowTwistLimit, highTwistLimit] and a swing of the
// axis limited to swing1Limit about `swingAxis` and swing2Limit about the third axis (degrees).
class CharacterJoint final : public Joint {
    STIN_COMPONENT(CharacterJoint)
    static void describe(TypeBuilder<CharacterJoint>& t);

    Vector3 swingAxis() const { return m_swingAxis; }
    void setSwingAxis(const Vector3& a);
    float lowTwistLimit() const { return m_lowTwist; }
    float highTwistLimit() const { return m_highTwist; }
    void setTwistLimits(float low, float high);
    float swing1Limit() const { return m_swing1; }
    float swing2Limit() const { return m_swing2; }
    void setSwingLimits(float swing1, float swing2);

private:
    Vector3 m_swingAxis = Vector3::up();
    float m_lowTwist = -20.0f;
    float m_highTwist = 70.0f;
    float m_swing1 = 40.0f;
    float m_swing2 = 40.0f;
};

}  // namespace stin
