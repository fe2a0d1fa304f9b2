#pragma once
// The enemy turns into another object: on its first action a copy of changeInto takes its place.
#include <string>

#include "enemies/BaseState.h"

namespace stin {

class ChangeState : public BaseState {
    STIN_COMPONENT(ChangeState)
    static void describe(TypeBuilder<ChangeState>& t);

    std::string changeInto;  // a template of content/prefabs

    void Init(AIBehaviors& fsm) override;
    bool Reason(AIBehaviors&) override { return true; }
    void Action(AIBehaviors& fsm) override;
    void StateEnded(AIBehaviors&) override {}

private:
    bool m_failed = false;
};

}  // namespace stin
