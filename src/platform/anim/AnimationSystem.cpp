/*
 * Holds two lists of raw pointers, clip players and animators, and each frame runs the first list
 * before the second, so an animator poses after the players.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"

namespace stin {

namespace {
std::vector<Animation*>& players() {
    static std::vector<Animation*> list;
    return list;
}
std::vector<Animator*>& animators() {
    static std::vector<Animator*> list;
    return list;
}
}  // namespace

void AnimationSystem::animate(float dt) {
    // Posing calls no game code, so neither list changes while it runs.
    for (Animation* a : players()) a->animate(dt);
    for (Animator* a : animators()) a->animate(dt);
}

void AnimationSystem::add(Animation& a) { players().push_back(&a); }
// Must run before the component dies, since the lists own nothing.
void AnimationSystem::remove(Animation& a) { std::erase(players(), &a); }
void AnimationSystem::add(Animator& a) { animators().push_back(&a); }
void AnimationSystem::remove(Animator& a) { std::erase(animators(), &a); }

}  // namespace stin
