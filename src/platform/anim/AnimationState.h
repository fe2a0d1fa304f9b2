#pragma once
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace stin {

// One clip's playback inside a clip player. The public fields may be set at any time; the player reads
// them in step 7 of the frame.
class AnimationState {
public:
    explicit AnimationState(const AnimationClip& clip) : wrapMode(clip.wrapMode), m_clip(&clip) {}

    const std::string& name() const { return m_clip->name; }
    float length() const { return m_clip->length; }
    const AnimationClip& clip() const { return *m_clip; }

    // Seconds. Once returns it to 0 when the clip ends; Loop, PingPong and ClampForever let it grow
    // past the length (the pose shows the wrapped time).
    float time = 0.0f;
    float speed = 1.0f;  // may be negative (plays backward) or 0 (holds the frame)
    float weight = 0.0f;
    WrapMode wrapMode;   // starts as the clip's default
    int layer = 0;       // a higher layer's weight is served first; what it leaves goes to lower ones
    bool enabled = false;  // playing

    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
    void setNormalizedTime(float t) { time = t * length(); }
    // The wrap mode in force (Default resolves to the clip's own, and that to Once).
    WrapMode effectiveWrapMode() const;
    bool fading() const { return m_fading; }

private:
    friend class ClipMixer;
    struct Binding {
        const BoneTrack* track;
        int slot;
    };
    struct FieldBinding {
        const FieldTrack* track;
        int slot;
    };
    const AnimationClip* m_clip;
    std::vector<Binding> m_bindings;
    std::vector<FieldBinding> m_fieldBindings;
    float m_fadeTarget = 0.0f;
    float m_fadeLeft = 0.0f;  // seconds until the weight reaches the target
    bool m_fading = false;
    bool m_ended = false;     // a Once clip that reached its end this frame: posed at the end, then stopped
};

}  // namespace stin
