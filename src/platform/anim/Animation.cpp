/*
 * Plays, fades and stops clips by name on top of one ClipMixer. The setters only store names and
 * set m_dirty; the next call that goes through mixer() loads the library, picks the clips and
 * refills the mixer. Methods that use m_mixer directly therefore call state() first. While
 * enabled, the component sits in AnimationSystem's list, whose frame step calls animate() to bind
 * the bones if needed and advance the clips.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <utility>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void Animation::describe(TypeBuilder<Animation>& t) {
    t.property<std::string>(
        "library", [](const Animation& a) { return a.library(); },
        [](Animation& a, const std::string& v) { a.setLibrary(v); }, true);
    t.property<std::vector<std::string>>(
        "clips", [](const Animation& a) { return a.clips(); },
        [](Animation& a, const std::vector<std::string>& v) { a.setClips(v); }, true);
    STIN_FIELDS(t, clip, playAutomatically);
    // For scenarios to watch: the clips playing now, in clip order, with their speeds and times.
    auto playing = [](auto value) {
        return [value](const Animation& a) {
            // The lambdas return by value, so s.name() yields a std::string element here and not a
            // reference, which a vector cannot hold.
            std::vector<decltype(value(std::declval<const AnimationState&>()))> out;
            for (const AnimationState& s : a.mixer().states())
                if (s.enabled) out.push_back(value(s));
            return out;
        };
    };
    t.property<std::vector<std::string>>("playing", playing([](const AnimationState& s) { return s.name(); }), nullptr);
    t.property<std::vector<float>>("playingSpeeds", playing([](const AnimationState& s) { return s.speed; }), nullptr);
    t.property<std::vector<float>>("playingTimes", playing([](const AnimationState& s) { return s.time; }), nullptr);
}
STIN_REGISTER_COMPONENT(Animation)

void Animation::setLibrary(std::string name) {
    m_library = std::move(name);
    m_dirty = true;
}

void Animation::setClips(std::vector<std::string> names) {
    m_clipNames = std::move(names);
    m_dirty = true;
}

// Const callers rebuild too, hence the mutable members. The flag is cleared before the work, so a
// missing clip is reported once per change and not on every call.
ClipMixer& Animation::mixer() const {
    if (!m_dirty) return m_mixer;
    m_dirty = false;
    const std::string who = "Animation on \"" + gameObject().name() + "\": ";
    std::shared_ptr<const ClipLibrary> library;
    if (!m_library.empty())
        library = ClipLibrary::load(m_library);
    else if (!m_clipNames.empty())
        Log::error(who + "no clip library is set for its clips");
    std::vector<const AnimationClip*> clips;
    if (library) {
        if (m_clipNames.empty())
            for (const AnimationClip& c : library->clips) clips.push_back(&c);
        // Keeps the order of the names, skips unknown ones and drops repeats: "run", "walk", "run"
        // gives two clips, run and walk.
        for (const std::string& name : m_clipNames) {
            const AnimationClip* c = library->find(name);
            if (!c)
                Log::error(who + library->file + " has no clip \"" + name + "\"");
            else if (std::find(clips.begin(), clips.end(), c) == clips.end())
                clips.push_back(c);
        }
    }
    // The clips point into the library, so the shared pointer goes to the mixer along with them.
    // Without a library the list is empty.
    m_mixer.setClips(std::move(library), clips);
    return m_mixer;
}

void Animation::warnOnce(std::string_view name) const {
    if (std::find(m_warned.begin(), m_warned.end(), name) != m_warned.end()) return;
    m_warned.emplace_back(name);
    Log::warning("Animation on \"" + gameObject().name() + "\": no clip named \"" + std::string(name) + "\"");
}

AnimationState* Animation::state(std::string_view name) { return mixer().find(name); }
const AnimationState* Animation::state(std::string_view name) const { return mixer().find(name); }
std::vector<AnimationState>& Animation::states() { return mixer().states(); }

bool Animation::play(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) {
        warnOnce(name);
        return false;
    }
    // state() has just brought the mixer up to date, so m_mixer can be used directly; s points
    // into its states.
    m_mixer.play(*s);
    return true;
}

bool Animation::play() { return !clip.empty() && play(clip); }

void Animation::crossFade(std::string_view name, float fadeLength) {
    if (AnimationState* s = state(name))
        m_mixer.crossFade(*s, fadeLength);
    else
        warnOnce(name);
}

void Animation::stop() { mixer().stopAll(); }

void Animation::stop(std::string_view name) {
    // An unknown name is ignored without a warning, unlike in play() and crossFade().
    if (AnimationState* s = state(name)) m_mixer.stop(*s);
}

void Animation::rewind() {
    for (AnimationState& s : states()) s.time = 0.0f;
}

void Animation::rewind(std::string_view name) {
    if (AnimationState* s = state(name)) s->time = 0.0f;
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const { return mixer().anyPlaying(); }

void Animation::rebindBones() { mixer().bind(transform()); }

void Animation::onEnable() {
    AnimationSystem::add(*this);
    // onDisable() leaves the clips as they are, so after a re-enable the default clip may still be
    // playing. Calling play() then would stop the other clips of its layer and cut a running fade
    // short.
    if (playAutomatically && !clip.empty() && !isPlaying(clip)) play(clip);
}

void Animation::onDisable() { AnimationSystem::remove(*this); }

void Animation::animate(float dt) {
    ClipMixer& m = mixer();
    if (!m.bound()) m.bind(transform());
    m.update(dt);
}

}  // namespace stin
