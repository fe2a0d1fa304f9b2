#pragma once
// The clip player ("Animation" in scene files): a playback state per clip of its clip library, played,
// cross-faded and stopped by name. In step 7 of each frame its playing clips advance by the frame time
// times their speed and pose the bones their keyframes name (objects found by name below this one),
// blended by weight, before the after-update hooks run.
//
// Scene fields: library (the clip library, e.g. "hero" for content/clips/hero.json), clips (the clips
// it holds; empty: every clip of the library), clip (the default clip), playAutomatically (play the
// default clip when enabled), enabled (a disabled player neither advances nor poses).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/ClipMixer.h"
#include "platform/core/Component.h"

namespace stin {

class Animation final : public Component {
    STIN_COMPONENT(Animation)
public:
    static void describe(TypeBuilder<Animation>& t);

    std::string clip;  // the default clip
    bool playAutomatically = true;

    const std::string& library() const { return m_library; }
    void setLibrary(std::string name);
    const std::vector<std::string>& clips() const { return m_clipNames; }
    void setClips(std::vector<std::string> names);

    // Null when the player has no such clip. A state stays valid until library or clips change.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    bool has(std::string_view name) const { return state(name) != nullptr; }
    // Every state, in the order of the clip list.
    std::vector<AnimationState>& states();

    // Plays at weight 1 and stops the other clips of its layer; does not rewind a clip that is playing.
    // False (with a warning, once per clip name) when there is no such clip.
    bool play(std::string_view name);
    bool play();  // the default clip
    // Fades the clip's weight linearly to 1 over fadeLength seconds (0: at once) and the other clips
    // of its layer to 0, stopping them there. Asking again while the fade runs changes nothing.
    void crossFade(std::string_view name, float fadeLength = 0.3f);
    // Stopped clips have time 0 and weight 0.
    void stop();
    void stop(std::string_view name);
    void rewind();  // time 0, playing or not
    void rewind(std::string_view name);
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Bones are found by name, and their rest pose taken, when the player first animates; call this
    // after changing the rig below it.
    void rebindBones();

    void onEnable() override;
    void onDisable() override;
    // Step 7 (AnimationSystem).
    void animate(float dt);

private:
    ClipMixer& mixer() const;  // built on first use after library or clips change
    void warnOnce(std::string_view name) const;

    std::string m_library;
    std::vector<std::string> m_clipNames;
    mutable ClipMixer m_mixer;
    mutable bool m_dirty = true;
    mutable std::vector<std::string> m_warned;
};

}  // namespace stin
