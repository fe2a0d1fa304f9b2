#pragma once
// Takes the blasts' messages as an enemy would, and keeps what came.
#include <vector>

#include "platform/core/TypeBuilder.h"

namespace stin::test {

class BlastReceiver final : public Component {
    STIN_COMPONENT(BlastReceiver)
public:
    static void describe(TypeBuilder<BlastReceiver>& t) {
        STIN_FIELDS(t, utok, applied);
        t.op("utok", &BlastReceiver::onUtok);
        t.op("ApplyDamage", &BlastReceiver::onApplyDamage);
    }
    void onUtok(float damage) { utok.push_back(damage); }
    void onApplyDamage(float damage) { applied.push_back(damage); }
    std::vector<float> utok, applied;
};

}  // namespace stin::test
