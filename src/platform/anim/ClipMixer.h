#pragma once
// The playback core shared by the clip player and the animator: clip states, their time and weight
// fades, and the bones they pose. Internal to platform/anim.
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationState.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/core/Object.h"

namespace stin {

class Component;
struct FieldInfo;
class Transform;

class ClipMixer {
public:
    // One state per clip, in this order; earlier states and bones are dropped. The library keeps the
    // clips alive.
    void setClips(std::shared_ptr<const ClipLibrary> library, const std::vector<const AnimationClip*>& clips);
    std::vector<AnimationState>& states() { return m_states; }
    const std::vector<AnimationState>& states() const { return m_states; }
    AnimationState* find(std::string_view clip);
    const AnimationState* find(std::string_view clip) const;

    void play(AnimationState& s);  // weight 1 at once; the others of its layer stop
    // The weight moves linearly to 1 in `seconds` while the others of its layer move to 0 and stop
    // there. A state already on its way to 1 keeps its fade, so asking every frame changes nothing.
    void crossFade(AnimationState& s, float seconds);
    void stop(AnimationState& s);
    void stopAll();
    bool anyPlaying() const;

    // Finds each animated bone by name below root (the first in depth-first order) and takes its
    // current local pose as the rest pose that weight left over by the playing clips falls back to;
    // the same for each animated field of a component on root's own object, with one error line for a
    // field that is not there, is no number or is keyed outside its range.
    void bind(Transform& root);
    bool bound() const { return m_bound; }

    // Step 7: times and fades advance by dt (state speeds apply), then the bones are posed.
    void update(float dt);

private:
    struct Slot {
        const std::string* name;
        Ref<Transform> bone;
        bool position = false;  // some clip animates this channel
        bool rotation = false;
        Vector3 restPosition;
        Quaternion restRotation;
        // Per-frame blending, reset after each pose.
        Vector3 accPosition;
        Quaternion accRotation{0, 0, 0, 0};
        float leftPosition = 1.0f, leftRotation = 1.0f;  // weight not yet taken by higher layers
        float sumPosition = 0.0f, sumRotation = 0.0f;    // weight of the layer being blended
    };
    // A number field that clips animate, blended as a bone's position is.
    struct FieldSlot {
        const FieldTrack* names;  // its component and field, from the first clip that keys it
        Ref<Component> target;
        const FieldInfo* info = nullptr;
        float rest = 0.0f;
        float acc = 0.0f;
        float left = 1.0f, sum = 0.0f;
    };
    void advance(AnimationState& s, float dt);
    void bindField(FieldSlot& slot, Transform& root);
    void pose();
    void blendLayer(std::size_t begin, std::size_t end);

    std::shared_ptr<const ClipLibrary> m_library;
    std::vector<AnimationState> m_states;
    std::unordered_map<std::string_view, std::size_t> m_byName;  // players hold a hundred clips and more
    std::vector<Slot> m_slots;
    std::vector<FieldSlot> m_fieldSlots;
    std::vector<AnimationState*> m_blending;  // scratch: the states that pose this frame, by layer
    bool m_bound = false;
    bool m_fadedOut = false;  // a state faded to nothing this frame: what it posed goes back to rest
};

}  // namespace stin
