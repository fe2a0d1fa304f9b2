/*
 * Instantiates the Enemy prefab, then copies the live result, and puts both through the same
 * check. The check goes from the AIBehaviors machine to its states, from the states to their
 * triggers, and from those to the states they lead to. It compares pointers, so a reference that
 * landed on a wrong component is caught even when its type fits. No frame runs in between: what is
 * judged is the wiring as instantiate leaves it.
 */
#include <gtest/gtest.h>

#include "enemies/AIAnimationState.h"
#include "enemies/AIAnimationStates.h"
#include "enemies/AIBehaviors.h"
#include "enemies/BaseState.h"
#include "enemies/BaseTrigger.h"
#include "enemies/CharacterAnimator.h"
#include "enemies/FleeState.h"
#include "enemies/FollowState.h"
#include "enemies/GetHelpState.h"
#include "enemies/HelpState.h"
#include "enemies/LineOfSightTrigger.h"
#include "enemies/LocomotionAnimator.h"
#include "enemies/OffMeshLinkState.h"
#include "enemies/PatrolState.h"
#include "platform/core/World.h"
#include "platform/scene/Resources.h"

namespace stin::test {
namespace {

// A fatal assertion leaves only this helper, so the test that called it goes on to its next step
// even after a failure here.
void expectWired(GameObject& enemy) {
    auto* m = enemy.getComponent<AIBehaviors>();
    ASSERT_NE(m, nullptr);
    GameObject* holder = &enemy.transform().find("States")->gameObject();
    EXPECT_EQ(m->statesGameObject.get(), holder);
    std::vector<std::string> names;
    for (const Ref<BaseState>& s : m->states) {
        ASSERT_NE(s.get(), nullptr);
        // Each state must sit on this enemy's own holder; in a copy, a reference still pointing at
        // the source's state would fail here.
        EXPECT_EQ(&s->gameObject(), holder);
        names.push_back(s->name);
    }
    // Vectors compare place by place, so a state that merely changed its position in the list
    // fails too.
    EXPECT_EQ(names, (std::vector<std::string>{"Idle", "Follow", "GotHit", "Dead", "Patrol", "Flee", "Jump", "Help",
                                               "GetHelp"}));
    EXPECT_EQ(m->initialState.get(), m->GetState<PatrolState>());
    // Each trigger leads to the state its id names, among the several states on the holder; one trigger
    // serves several states.
    const auto to = [&](const char* state, std::size_t i) {
        return m->GetStateByName(state)->triggers.at(i)->transitionState.get();
    };
    BaseTrigger* sight = m->GetStateByName("Patrol")->triggers.at(1).get();
    ASSERT_NE(dynamic_cast<LineOfSightTrigger*>(sight), nullptr);
    EXPECT_EQ(sight->transitionState.get(), m->GetState<GetHelpState>());
    // The very same object, not an equal one: the sharing between Patrol and GotHit has to survive
    // the copying.
    EXPECT_EQ(m->GetStateByName("GotHit")->triggers.at(1).get(), sight);
    EXPECT_EQ(to("GetHelp", 0), m->GetState<FollowState>());
    EXPECT_EQ(to("Follow", 0), m->GetState<FleeState>());
    EXPECT_EQ(to("Follow", 1), m->GetState<OffMeshLinkState>());
    EXPECT_EQ(to("Follow", 2), m->GetState<PatrolState>());
    EXPECT_EQ(m->GetState<OffMeshLinkState>()->transitionState.get(), m->GetState<PatrolState>());
    EXPECT_EQ(m->GetState<HelpState>()->helpPointReachedState.get(), m->GetState<PatrolState>());
    auto* locomotion = enemy.getComponent<LocomotionAnimator>();
    EXPECT_EQ(m->animationCallbackComponent.get(), locomotion);
    EXPECT_EQ(locomotion->characterAnimator.get(), enemy.getComponent<CharacterAnimator>());
    ASSERT_NE(m->animationStates.get(), nullptr);
    EXPECT_EQ(m->GetStateByName("Follow")->animationStates.at(0).get(), m->animationStates->GetStateWithName("run"));
}

TEST(EnemyPrefab, wires_its_states_triggers_and_animations_by_id_in_the_prefab_and_in_copies_of_a_live_one) {
    World world;
    const Prefab* prefab = Resources::load("Enemy");
    ASSERT_NE(prefab, nullptr);
    GameObject* enemy = instantiate(*prefab, {0, 0, 0}, Quaternion::identity());
    ASSERT_NE(enemy, nullptr);
    expectWired(*enemy);
    // The source is the live enemy, not the prefab, so references within it must come out pointing
    // into the new hierarchy.
    GameObject* copy = instantiate(*enemy, {3, 0, 0}, Quaternion::identity());
    expectWired(*copy);
    EXPECT_NE(copy->getComponent<AIBehaviors>()->states[0].get(), enemy->getComponent<AIBehaviors>()->states[0].get());
}

}  // namespace
}  // namespace stin::test
