/*
 * Gives the hero gold or health on entry, then removes the pickup in two steps. start registers
 * heroEntered, which pays by Type, switches off colliders and looks, starts the sound and
 * schedules the destruction. The pickup's own object stays active until then, as the sound plays
 * from it.
 */
#include "level/Takes.h"

#include "hero/HeroAnim.h"
#include "level/WhenHeroEnters.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

namespace stin {

void Takes::describe(TypeBuilder<Takes>& t) {
    STIN_FIELDS(t, Type);
    // The amounts sit in nested structs, so each is registered through its own getter and setter.
    t.property<int>("food.Energie", [](const Takes& x) { return x.food.Energie; },
                    [](Takes& x, int v) { x.food.Energie = v; }, true);
    t.property<int>("gold.Zlato", [](const Takes& x) { return x.gold.Zlato; }, [](Takes& x, int v) { x.gold.Zlato = v; },
                    true);
}

void Takes::start() { whenHeroEnters(*this, &Takes::heroEntered); }

void Takes::heroEntered(HeroAnim& hero) {
    GameObject& pickup = gameObject();
    if (!pickup.compareTag("Takes")) return;
    if (Type == TakeType::Gold)
        hero.addGold(gold.Zlato);
    else if (Type == TakeType::Food)
        hero.heal(food.Energie);
    // With its colliders off, the pickup cannot be entered and paid out again while it waits to be
    // destroyed.
    for (Collider* c : pickup.getComponents<Collider>()) c->setEnabled(false);
    if (Renderer* r = pickup.getComponent<Renderer>()) r->setEnabled(false);
    for (Transform* child : pickup.transform().children())
        if (child->gameObject().getComponent<Renderer>()) child->gameObject().setActive(false);
    if (AudioSource* sound = pickup.getComponent<AudioSource>(); sound && !sound->isPlaying()) sound->play();
    World::current().destroy(&pickup, kGone);
}

STIN_REGISTER_COMPONENT(Takes)

}  // namespace stin
