/*
 * Turns contacts into breaking or sound. A contact that should break the object goes through
 * breakUp, which plays the sound and then calls DestroyIt; DestroyIt can also be called directly
 * by its registered name and then adds no sound of its own. Both test m_broken, which DestroyIt
 * sets and nothing here clears, so an object breaks once.
 */
#include "hazards/Hit.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Resources.h"

namespace stin {

void Hit::describe(TypeBuilder<Hit>& t) {
    STIN_FIELDS(t, DestroyedObject, impact, coins, nahodaVsudu, nahodaVvaze, typ, audio);
    t.range("typ", FieldRange::of(sampleEnum::sud, sampleEnum::pieces));
    t.op("DestroyIt", &Hit::DestroyIt);
}

void Hit::start() { audio = getComponent<AudioSource>(); }

// The source is taken at start, so the pieces are silent as they appear and sound when enabled again.
void Hit::onEnable() {
    if (typ == sampleEnum::pieces) playImpact();
}

void Hit::onCollisionEnter(const Collision& c) {
    GameObject& other = c.gameObject();
    // Matched by prefix, so copies with a longer name count too. Only the first direct child with
    // a mesh in or below it is hidden, inactive meshes included; the arrow object itself stays.
    if (other.name().starts_with("Sip")) {
        // The arrow seems to have gone in: the object that holds its mesh goes.
        for (Transform* child : other.transform().children())
            if (child->gameObject().getComponentInChildren<MeshFilter>(true)) {
                child->gameObject().setActive(false);
                break;
            }
    }
    if (c.impulse.magnitude() > kBreakingImpulse) breakUp();
}

void Hit::onTriggerEnter(Collider&) {
    if (typ == sampleEnum::pieces) {
        playImpact();
        return;
    }
    breakUp();
}

void Hit::breakUp() {
    // Tested before the sound as well as in DestroyIt, so a second contact does not start a second
    // sound.
    if (m_broken) return;
    playImpactLeftBehind();
    DestroyIt();
}

void Hit::DestroyIt() {
    // Two contacts in one step would otherwise leave two broken copies.
    if (m_broken) return;
    m_broken = true;
    if (DestroyedObject.empty())
        Log::warning("Hit on \"" + gameObject().name() + "\": no DestroyedObject, so it breaks into nothing");
    else if (const Prefab* broken = Resources::load(DestroyedObject))
        instantiate(*broken, transform().position(), transform().rotation());
    // Reached also when no template is named or it fails to load: the object goes either way.
    World::current().destroy(&gameObject());
}

void Hit::playImpact() {
    if (!audio || impact.empty()) return;
    // Relies on range leaving out its upper bound: three names give index 0, 1 or 2. The empty
    // list has already been turned away.
    const std::string& name = impact[static_cast<std::size_t>(Random::range(0, static_cast<int>(impact.size())))];
    if (auto clip = AudioClip::load(name)) audio->playOneShot(clip, 1.0f);
}

void Hit::playImpactLeftBehind() {
    if (!audio || impact.empty()) return;
    const std::string& name = impact[static_cast<std::size_t>(Random::range(0, static_cast<int>(impact.size())))];
    auto clip = AudioClip::load(name);
    if (!clip) return;
    GameObject* sound = World::current().createObject(gameObject().name() + " impact");
    sound->transform().setPosition(transform().position());
    auto* source = sound->addComponent<AudioSource>();
    source->playOnAwake = false;
    // The settings for loudness and distance are carried over, so the break is heard much as it
    // would be from the object's own source.
    source->volume = audio->volume;
    source->spatialBlend = audio->spatialBlend;
    source->minDistance = audio->minDistance;
    source->maxDistance = audio->maxDistance;
    source->rolloffMode = audio->rolloffMode;
    source->playOneShot(clip, 1.0f);
    // Nothing else owns this helper object, so its removal is tied to the length of the clip.
    World::current().destroy(sound, clip->length());
}

STIN_REGISTER_COMPONENT(Hit)

}  // namespace stin
