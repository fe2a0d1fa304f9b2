#pragma once
// How a level object reacts to the hero: the hero announces every trigger volume it enters
// (HeroAnim::doEnterDel) and each object picks out its own. A new kind of level object is then its own
// component and data, with nothing to add to the hero.
#include "hero/HeroAnim.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace stin {

// Called from the object's start: fn runs each time the scene's hero (the object tagged "Player") enters a
// trigger volume of self's object, for as long as self lives. In a scene without a hero it never runs.
template <class C>
void whenHeroEnters(C& self, void (C::*fn)(HeroAnim& hero)) {
    GameObject* player = World::current().findWithTag("Player");
    HeroAnim* hero = player ? player->getComponent<HeroAnim>() : nullptr;
    if (!hero) return;
    // The hero that raises the event is the one subscribed to.
    hero->doEnterDel.subscribe(&self, [&self, fn, hero](GameObject& volume) {
        if (&volume == &self.gameObject()) (self.*fn)(*hero);
    });
}

}  // namespace stin
