#pragma once
#include "platform/physics/Joint.h"

namespace stin {

// Turning about `axis` only, within [minLimit, maxLimit] degrees when useLimits.
class HingeJoint final : public Joint {
    STIN_COMPONENT(HingeJoint)
    static void describe(TypeBuilder<HingeJoint>& t);

    bool useLimits() const { return m_useLimits; }
    void setUseLimits(bool on);
    float minLimit() const { return m_min; }
    float maxLimit() const { return m_max; }
    void setLimits(float min, float max);
    // Degrees turned from the rest pose; 0 while the joint is not in the world.
    float angle() const;

private:
    bool m_useLimits = false;
    float m_min = 0.0f;
    float m_max = 0.0f;
};

}  // namespace stin
