/*
 * Follows an enemy's requests for animation and sound from the state machine to the components
 * that play them. A state's entry, or a direct PlayAnimation call, passes an AIAnimationState to
 * the delegate or, without one, to a named method of a receiver component, which looks its name up
 * in an Animation or Animator. Sound takes a shorter way, from the current state's settings
 * through PlayAudio to an AudioSource. The fixture writes the small clips and the sound that the
 * tests name, and adds the system that moves animation on with each frame.
 */
#include "EnemyFixture.h"
#include "enemies/AIAnimationState.h"
#include "enemies/AIAnimationStates.h"
#include "enemies/CharacterAnimator.h"
#include "enemies/MecanimAnimation.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "support/TempContent.h"

namespace stin::test {
namespace {

class HandOff : public EnemyTest {
protected:
    HandOff() {
        content.write("clips/enemytest.json", R"({"clips": [
          {"name": "idle", "length": 1, "wrap": "loop"}, {"name": "walk", "length": 1, "wrap": "loop"},
          {"name": "hit", "length": 0.5}]})");
        content.write("sounds/growl.json", R"({"duration": 0.5, "waveform": "saw", "frequency": 110})");
        world.addSystem(&animation);
    }
    // The world belongs to the base class and outlives the animation member, so the system has to
    // be taken out before it is destroyed.
    ~HandOff() override { world.removeSystem(&animation); }

    // The name is the key a receiver looks up: a clip name for Animation, a state name for
    // Animator.
    AIAnimationState* animState(const std::string& clip) {
        auto* a = holder->addComponent<AIAnimationState>();
        a->name = clip;
        return a;
    }
    Animation* clipPlayer() {
        GameObject& o = machine->gameObject();
        // The object is inactive while the component is added, so the library and
        // playAutomatically are set before it wakes. Nothing plays until a request arrives.
        o.setActive(false);
        auto* a = o.addComponent<Animation>();
        a->setLibrary("enemytest");
        a->playAutomatically = false;
        o.setActive(true);
        return a;
    }

    TempContent content;
    AnimationSystem animation;
};

// The three routes are tried on one machine in turn: no receiver, a method called by name, then
// the delegate, which goes before the named method when both are set.
TEST_F(HandOff, requests_go_to_the_delegate_else_by_name_to_the_callback_component_else_nowhere) {
    enemy();
    Animation* player = clipPlayer();
    auto* receiver = machine->gameObject().addComponent<CharacterAnimator>();
    AIAnimationState* walk = animState("walk");
    walk->speed = 1.5f;
    walk->animationWrapMode = WrapMode::PingPong;

    Log::Capture log;
    machine->PlayAnimation(walk);  // no receiver set: dropped
    EXPECT_FALSE(player->isPlaying());

    machine->animationCallbackComponent = receiver;
    machine->animationCallbackMethodName = "OnAnimationState";
    // A null request through the named method is accepted without a warning or error, as the log
    // count below confirms.
    machine->PlayAnimation(nullptr);
    machine->PlayAnimation(walk);
    frame(30);
    EXPECT_TRUE(player->isPlaying("walk"));
    EXPECT_EQ(player->state("walk")->speed, 1.5f);
    EXPECT_EQ(player->state("walk")->wrapMode, WrapMode::PingPong);
    EXPECT_EQ(log.count(Log::Level::Error) + log.count(Log::Level::Warning), 0);

    // The receiver has no method of this name. That gives an error naming the component and the
    // method, and the request is dropped.
    machine->animationCallbackMethodName = "OnAnimation";
    machine->PlayAnimation(walk);
    EXPECT_EQ(log.count(Log::Level::Error), 1);
    EXPECT_TRUE(log.contains("CharacterAnimator"));
    EXPECT_TRUE(log.contains("OnAnimation"));

    std::vector<AIAnimationState*> seen;
    // The wrong method name is still set, so the unchanged error count shows that the delegate
    // alone was used. It receives null requests as well.
    machine->onPlayAnimation = [&](AIAnimationState* s) { seen.push_back(s); };
    machine->PlayAnimation(walk);
    machine->PlayAnimation(nullptr);
    EXPECT_EQ(seen, (std::vector<AIAnimationState*>{walk, nullptr}));
    EXPECT_EQ(log.count(Log::Level::Error), 1);
}

// The receiver looks for an Animation on its own object and below it when it is added. The log is
// captured before that, because the message about a missing player comes at that moment.
TEST_F(HandOff, the_clip_player_receiver_says_when_it_has_no_player_or_no_such_clip) {
    enemy();
    Log::Capture log;
    auto* lonely = machine->gameObject().addComponent<CharacterAnimator>();
    EXPECT_TRUE(log.contains("No animation component found for the 'Enemy' object or child objects"));
    EXPECT_FALSE(lonely->hasAnimationComponent);
    // Has no check of its own: a receiver without a player must simply return from the request.
    lonely->OnAnimationState(animState("walk"));

    GameObject* figure = world.createObject("Figure", &machine->transform());
    figure->setActive(false);
    figure->addComponent<Animation>()->setLibrary("enemytest");
    figure->setActive(true);
    auto* receiver = world.createObject("Receiver")->addComponent<CharacterAnimator>();
    receiver->anim = figure->getComponent<Animation>();
    // Drops the messages logged so far, among them the one about the missing player, so that the
    // count below covers only the unknown clip.
    log.clear();
    receiver->OnAnimationState(animState("fly"));
    EXPECT_TRUE(log.contains("The animation state \"fly\" couldn't be found."));
    // Asked again every tick, it is said once.
    receiver->OnAnimationState(animState("fly"));
    // The two requests used different state objects with the same name, so the repeat is
    // recognised by the name.
    EXPECT_EQ(log.count(Log::Level::Warning), 1);
    auto* child = machine->gameObject().addComponent<CharacterAnimator>();
    EXPECT_EQ(child->anim.get(), figure->getComponent<Animation>()) << "found below its object";
}

// A request starts a cross-fade only if it differs from the previous one and either the new state
// fades in or the previous one fades out.
TEST_F(HandOff, the_animator_receiver_cross_fades_once_per_new_state_and_only_when_a_side_fades) {
    enemy();
    GameObject& o = machine->gameObject();
    o.setActive(false);
    auto* animator = o.addComponent<Animator>();
    animator->setLibrary("enemytest");
    animator->setStates({{"Idle", "idle", 1.0f}, {"Walk", "walk", 1.0f}, {"Hit", "hit", 1.0f}});
    auto* receiver = o.addComponent<MecanimAnimation>();
    o.setActive(true);
    EXPECT_EQ(receiver->animator.get(), animator);

    AIAnimationState* walk = animState("Walk");
    walk->crossFadeIn = true;
    walk->transitionTime = 0.1f;
    for (int i = 0; i < 60; ++i) {
        // A fade started again by each request would keep the clip near its beginning, and its
        // normalized time could not pass 0.8.
        receiver->OnAnimationState(walk);
        frame();
    }
    EXPECT_EQ(animator->currentStateName(), "Walk");
    // Asked every frame, faded in once: its time ran on from the first request.
    EXPECT_GT(animator->normalizedTime(), 0.8f);

    AIAnimationState* hit = animState("Hit");
    receiver->OnAnimationState(hit);
    frame(30);
    EXPECT_EQ(animator->currentStateName(), "Walk") << "neither fades";
    // The request is remembered even though nothing was played, so the next one is compared with
    // Hit while the Animator still shows Walk.
    EXPECT_EQ(receiver->prevAnim.get(), hit);
    // Set after Hit became the previous request: the flag is read when the next request comes.
    // Idle itself does not ask for a fade.
    hit->crossFadeOut = true;
    AIAnimationState* idle = animState("Idle");
    receiver->OnAnimationState(idle);
    frame(30);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "the previous one fades out";
}

// PlayAudio creates the AudioSource on first use, even for a state without a clip, and uses the
// same one after that. Randomness of 0.2 around a pitch of 1.0 gives values from 0.8 to 1.2.
TEST_F(HandOff, play_audio_adds_a_source_and_plays_the_current_state_sound_with_its_settings) {
    enemy();
    auto* quiet = state<ProbeState>("Quiet");
    auto* loud = state<ProbeState>("Loud");
    machine->initialState = quiet;
    frame();
    machine->PlayAudio();
    auto* source = machine->getComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isPlaying());

    loud->audioClip = "growl";
    loud->audioVolume = 0.4f;
    loud->loopAudio = true;
    loud->audioPitch = 1.0f;
    loud->audioPitchRandomness = 0.2f;
    machine->ChangeActiveState(loud);
    for (int i = 0; i < 50; ++i) {
        machine->PlayAudio();
        EXPECT_GE(source->pitch, 0.8f);
        EXPECT_LE(source->pitch, 1.2f);
    }
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->volume, 0.4f);
    EXPECT_EQ(source->clip()->name(), "growl");
    EXPECT_EQ(machine->gameObject().getComponents<AudioSource>().size(), 1u);
}

// Each entry sends exactly one request per non-empty list. An empty slot still sends null, while
// an empty list sends nothing.
TEST_F(HandOff, a_state_plays_one_of_its_animations_at_random_on_entry) {
    enemy();
    auto* idle = state<ProbeState>("Idle");
    std::vector<AIAnimationState*> seen;
    machine->onPlayAnimation = [&](AIAnimationState* s) { seen.push_back(s); };
    machine->initialState = idle;
    frame();
    EXPECT_EQ(seen, (std::vector<AIAnimationState*>{nullptr})) << "the one empty slot by default";
    AIAnimationState* a = animState("idle");
    AIAnimationState* b = animState("walk");
    idle->animationStates = {a, b};
    int first = 0;
    for (int i = 0; i < 100; ++i) {
        seen.clear();
        machine->ChangeActiveState(idle);
        ASSERT_EQ(seen.size(), 1u);
        first += seen[0] == a;
    }
    // An even choice gives about 50 of 100 with a standard deviation of 5, so these bounds lie six
    // deviations out and chance will hardly ever break them.
    EXPECT_GT(first, 20);
    EXPECT_LT(first, 80);
    idle->animationStates.clear();
    seen.clear();
    machine->ChangeActiveState(idle);
    EXPECT_TRUE(seen.empty());
}

// The cases fit r times count, rounded down and capped at the last index: 0.33 * 3 = 0.99 gives 0,
// 0.34 * 3 = 1.02 gives 1, and 1.0 * 3 = 3 would be past the end, so it gives 2.
TEST(RandomAnimation, a_random_value_of_exactly_one_picks_the_last_animation) {
    struct Case {
        float r;
        int count, index;
    } cases[] = {{0.0f, 3, 0}, {0.33f, 3, 0}, {0.34f, 3, 1}, {0.999f, 3, 2}, {1.0f, 3, 2}, {1.0f, 1, 0}};
    for (const Case& c : cases) EXPECT_EQ(randomAnimationIndex(c.r, c.count), c.index) << c.r << " of " << c.count;
}

TEST_F(EnemyTest, the_animation_table_finds_states_by_exact_name_and_caches_only_what_it_found) {
    enemy();
    auto* table = machine->gameObject().addComponent<AIAnimationStates>();
    auto* run = holder->addComponent<AIAnimationState>();
    run->name = "run";
    // The empty entry must be skipped in the search.
    table->states = {nullptr, run};
    EXPECT_EQ(table->GetStateWithName("run"), run);
    EXPECT_EQ(table->GetStateWithName("Run"), nullptr);
    // The failed search for "Run" left no entry, so a state added later under that name can still
    // be found.
    EXPECT_EQ(table->statesDictionary.size(), 1u);
    table->states.clear();
    // A cached state is returned even after it has left the list, so changing the list does not
    // undo earlier lookups.
    EXPECT_EQ(table->GetStateWithName("run"), run) << "from the cache";
}

}  // namespace
}  // namespace stin::test
