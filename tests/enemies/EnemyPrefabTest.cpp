#include <gtest/gtest.h>

#include "enemies/AIAnimationState.h"
#include "enemies/AIAnimationStates.h"
#include "enemies/AIBehaviors.h"
#include "enemies/BaseState.h"
#include "enemies/BaseTrigger.h"
#include "enemies/CharacterAnimator.h"
#include "enemies/FollowState.h"
#include "enemies/IdleState.h"
#include "platform/core/World.h"
#include "platform/scene/Resources.h"

namespace stin::test {
namespace {

void expectWired(GameObject& enemy) {
    auto* m = enemy.getComponent<AIBehaviors>();
    ASSERT_NE(m, nullptr);
    GameObject* holder = &enemy.transform().find("States")->gameObject();
    EXPECT_EQ(m->statesGameObject.get(), holder);
    std::vector<std::string> names;
    for (const Ref<BaseState>& s : m->states) {
        ASSERT_NE(s.get(), nullptr);
        EXPECT_EQ(&s->gameObject(), holder);
        names.push_back(s->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Idle", "Follow", "GotHit", "Dead"}));
    EXPECT_EQ(m->initialState.get(), m->GetState<IdleState>());
    // Each trigger leads to the state its id names, among the several states on the holder.
    BaseTrigger* sight = m->GetStateByName("Idle")->triggers.at(0).get();
    ASSERT_NE(sight, nullptr);
    EXPECT_EQ(sight->transitionState.get(), m->GetState<FollowState>());
    EXPECT_EQ(m->GetStateByName("Follow")->triggers.at(0)->transitionState.get(), m->GetState<IdleState>());
    EXPECT_EQ(m->GetStateByName("GotHit")->triggers.at(0).get(), sight);
    EXPECT_EQ(m->animationCallbackComponent.get(), enemy.getComponent<CharacterAnimator>());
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
    GameObject* copy = instantiate(*enemy, {3, 0, 0}, Quaternion::identity());
    expectWired(*copy);
    EXPECT_NE(copy->getComponent<AIBehaviors>()->states[0].get(), enemy->getComponent<AIBehaviors>()->states[0].get());
}

}  // namespace
}  // namespace stin::test
