/*
 * Plays several clips at once and blends them into bone poses and component fields. setClips
 * builds a state for each clip and one shared slot for each distinct bone or field; bind then
 * attaches the slots to a live rig and notes the rest values. play, crossFade and stop change only
 * states, while update moves times and fades on, blends the layers from the highest down into the
 * slots' accumulators and writes the result. Until bind has run the slots have no target, so
 * nothing is posed.
 */
#include "platform/anim/ClipMixer.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quote.h"

namespace stin {

namespace {
// Frame times summed in floats fall short of a round total by about this much.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

WrapMode AnimationState::effectiveWrapMode() const {
    if (wrapMode != WrapMode::Default) return wrapMode;
    return m_clip->wrapMode == WrapMode::Default ? WrapMode::Once : m_clip->wrapMode;
}

// Slots and names point into the clips, so the library must own them. bind has to run again
// afterwards, as the new slots have no target or rest yet.
void ClipMixer::setClips(std::shared_ptr<const ClipLibrary> library, const std::vector<const AnimationClip*>& clips) {
    m_library = std::move(library);
    m_states.clear();
    m_byName.clear();
    m_slots.clear();
    m_fieldSlots.clear();
    m_bound = false;
    m_fadedOut = false;
    m_states.reserve(clips.size());
    for (const AnimationClip* clip : clips) {
        m_byName.emplace(clip->name, m_states.size());
        AnimationState& s = m_states.emplace_back(*clip);
        for (const BoneTrack& track : clip->bones) {
            // One slot for a bone however many clips move it: if idle and walk both have a spine
            // track, both states bind to the same index. An index stays right while the vector
            // grows, where a pointer might not.
            auto it = std::find_if(m_slots.begin(), m_slots.end(), [&](const Slot& x) { return *x.name == track.bone; });
            if (it == m_slots.end()) {
                m_slots.push_back(Slot{});
                it = m_slots.end() - 1;
                it->name = &track.bone;
            }
            // A channel that no clip animates stays false, and pose then leaves it alone on the
            // bone.
            it->position |= !track.positions.empty();
            it->rotation |= !track.rotations.empty();
            s.m_bindings.push_back({&track, static_cast<int>(it - m_slots.begin())});
        }
        for (const FieldTrack& track : clip->fields) {
            auto it = std::find_if(m_fieldSlots.begin(), m_fieldSlots.end(), [&](const FieldSlot& x) {
                return x.names->component == track.component && x.names->field == track.field;
            });
            if (it == m_fieldSlots.end()) {
                it = m_fieldSlots.emplace(m_fieldSlots.end());
                it->names = &track;
            }
            s.m_fieldBindings.push_back({&track, static_cast<int>(it - m_fieldSlots.begin())});
        }
    }
    m_blending.reserve(m_states.size());
}

AnimationState* ClipMixer::find(std::string_view clip) {
    auto it = m_byName.find(clip);
    return it == m_byName.end() ? nullptr : &m_states[it->second];
}

const AnimationState* ClipMixer::find(std::string_view clip) const {
    return const_cast<ClipMixer*>(this)->find(clip);
}

// time is left alone: a running state goes on from where it is, and a stopped one begins at 0,
// where stop put it. Other layers are not touched.
void ClipMixer::play(AnimationState& s) {
    for (AnimationState& o : m_states)
        if (&o != &s && o.layer == s.layer && o.enabled) stop(o);
    s.enabled = true;
    s.weight = 1.0f;
    s.m_fading = false;
    s.m_ended = false;
}

void ClipMixer::crossFade(AnimationState& s, float seconds) {
    if (seconds <= 0.0f) {
        play(s);
        return;
    }
    // Already fading to 1, or at 1 with no fade. A state on its way out is neither, so it turns
    // round from its present weight, say 0.4, and not from 0.
    const bool headingToFull = s.enabled && (s.m_fading ? s.m_fadeTarget == 1.0f : s.weight == 1.0f);
    if (!headingToFull) {
        if (!s.enabled) s.weight = 0.0f;
        s.enabled = true;
        s.m_ended = false;
        s.m_fading = true;
        s.m_fadeTarget = 1.0f;
        s.m_fadeLeft = seconds;
    }
    for (AnimationState& o : m_states) {
        if (&o == &s || o.layer != s.layer || !o.enabled) continue;
        // Starting this fade afresh on each call would put its end off every frame, and it would
        // not finish.
        if (o.m_fading && o.m_fadeTarget == 0.0f) continue;
        o.m_fading = true;
        o.m_fadeTarget = 0.0f;
        o.m_fadeLeft = seconds;
    }
}

void ClipMixer::stop(AnimationState& s) {
    s.enabled = false;
    s.time = 0.0f;
    s.weight = 0.0f;
    s.m_fading = false;
    s.m_ended = false;
}

void ClipMixer::stopAll() {
    for (AnimationState& s : m_states) stop(s);
}

bool ClipMixer::anyPlaying() const {
    return std::any_of(m_states.begin(), m_states.end(), [](const AnimationState& s) { return s.enabled; });
}

// Rest values are read from the rig as it stands, so this belongs before the first pose; after one
// it would take blended values for rest. root itself is not searched for bones, and a bone that is
// not found leaves its slot empty, which pose skips.
void ClipMixer::bind(Transform& root) {
    for (Slot& slot : m_slots) {
        slot.bone = nullptr;
        // Depth first, so that the nearest branch of the rig wins over a deeper namesake elsewhere.
        std::vector<Transform*> stack(root.children().rbegin(), root.children().rend());
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            if (t->gameObject().name() == *slot.name) {
                slot.bone = t;
                slot.restPosition = t->localPosition();
                slot.restRotation = t->localRotation();
                break;
            }
            // Pushed in reverse, so that the first child comes off the stack next.
            stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
        }
    }
    for (FieldSlot& slot : m_fieldSlots) bindField(slot, root);
    m_bound = true;
}

void ClipMixer::bindField(FieldSlot& slot, Transform& root) {
    slot.target = nullptr;
    const std::string what =
        "Clips on " + quote(root.gameObject().name()) + " animate " + slot.names->component + "." + slot.names->field + ", ";
    Component* c = root.gameObject().getComponent(slot.names->component);
    const FieldInfo* info = c ? c->type().field(slot.names->field) : nullptr;
    if (!c || !info || info->kind != FieldKind::Float || info->list || !info->set) {
        Log::error(what + (!c     ? "but it has no " + slot.names->component
                           : !info ? "but " + slot.names->component + " has no such field"
                                   : std::string("but that field is no number")));
        return;
    }
    // Keys are checked now, since pose sets values without a check. Only bindings to this slot
    // count, and the first bad key returns before target is set, which keeps the field out of
    // posing.
    for (const AnimationState& s : m_states)
        for (const AnimationState::FieldBinding& b : s.m_fieldBindings) {
            if (&m_fieldSlots[static_cast<std::size_t>(b.slot)] != &slot) continue;
            for (const FloatKey& k : b.track->keys)
                if (!info->range.contains(k.value)) {
                    char value[32];
                    std::snprintf(value, sizeof value, "%g", static_cast<double>(k.value));
                    Log::error(what + "but clip " + quote(s.name()) + " keys it to " + value + ", which it does not take (" +
                               info->range.text() + ")");
                    return;
                }
        }
    slot.target = c;
    slot.info = info;
    slot.rest = std::get<float>(info->get(*c).v);
}

void ClipMixer::advance(AnimationState& s, float dt) {
    s.time += dt * s.speed;
    if (s.m_fading) {
        // The remaining change over the remaining time: linear, and done on time whatever the frame rate.
        if (dt >= s.m_fadeLeft - kTimeEpsilon) {
            s.weight = s.m_fadeTarget;
            s.m_fading = false;
            if (s.weight == 0.0f) {
                stop(s);
                m_fadedOut = true;
                return;
            }
        } else {
            // With weight 0, target 1, 0.5 s left and dt 0.1 the weight gains 0.2 and 0.4 s
            // remain; the next step gains 0.8 * 0.1 / 0.4, again 0.2.
            s.weight += (s.m_fadeTarget - s.weight) * dt / s.m_fadeLeft;
            s.m_fadeLeft -= dt;
        }
    }
    // Played backwards a clip ends at 0, and at speed 0 it does not end. The state is only marked
    // here, so that update can still pose its last frame.
    if (s.effectiveWrapMode() == WrapMode::Once)
        s.m_ended = s.speed > 0.0f ? s.time >= s.length() - kTimeEpsilon : s.speed < 0.0f && s.time <= kTimeEpsilon;
}

void ClipMixer::update(float dt) {
    for (AnimationState& s : m_states)
        if (s.enabled) advance(s, dt);
    pose();
    // After the pose, because stop sets weight and time to 0. Running out does not set m_fadedOut,
    // so the last pose can hold, where a finished fade goes back to rest.
    for (AnimationState& s : m_states)
        if (s.m_ended) stop(s);
}

void ClipMixer::pose() {
    if (m_slots.empty() && m_fieldSlots.empty()) return;
    m_blending.clear();
    // A clip without tracks advances its time but has nothing to blend, so on its own it lets the
    // pose hold.
    for (AnimationState& s : m_states)
        if (s.enabled && s.weight > 0.0f && (!s.m_bindings.empty() || !s.m_fieldBindings.empty())) m_blending.push_back(&s);
    // Nothing plays: the pose holds, unless the last clip has just faded to nothing.
    if (m_blending.empty() && !m_fadedOut) return;
    m_fadedOut = false;
    // Highest layer first; the order within a layer does not change the sum.
    std::sort(m_blending.begin(), m_blending.end(),
              [](const AnimationState* a, const AnimationState* b) { return a->layer > b->layer; });
    for (std::size_t begin = 0; begin < m_blending.size();) {
        std::size_t end = begin + 1;
        while (end < m_blending.size() && m_blending[end]->layer == m_blending[begin]->layer) ++end;
        blendLayer(begin, end);
        begin = end;
    }
    // While anything blends, bones the playing clips do not touch are written too: their
    // accumulator is 0 and their left weight 1, which gives the rest pose.
    for (Slot& slot : m_slots) {
        if (Transform* bone = slot.bone.get()) {
            if (slot.position) bone->setLocalPosition(slot.accPosition + slot.restPosition * slot.leftPosition);
            if (slot.rotation) {
                Quaternion rest = slot.restRotation;
                // q and -q are the same rotation, but added with opposite signs they cancel, so
                // rest is turned to the side of the sum.
                if (Quaternion::dot(slot.accRotation, rest) < 0.0f) rest = {-rest.x, -rest.y, -rest.z, -rest.w};
                const float k = slot.leftRotation;
                const Quaternion& a = slot.accRotation;
                bone->setLocalRotation({a.x + rest.x * k, a.y + rest.y * k, a.z + rest.z * k, a.w + rest.w * k});
            }
        }
        // Reset for slots without a bone too, as blendLayer adds to them all the same.
        slot.accPosition = Vector3{};
        slot.accRotation = {0, 0, 0, 0};
        slot.leftPosition = slot.leftRotation = 1.0f;
    }
    for (FieldSlot& slot : m_fieldSlots) {
        if (Component* c = slot.target.get()) slot.info->set(*c, FieldValue{slot.acc + slot.rest * slot.left});
        slot.acc = 0.0f;
        slot.left = 1.0f;
    }
}

// Within a layer weights add up; a layer above 1 in total is scaled to 1, and it takes its share of the
// weight the higher layers left, channel by channel.
void ClipMixer::blendLayer(std::size_t begin, std::size_t end) {
    // First pass: the total weight for each channel, needed whole before any share can be worked
    // out.
    for (std::size_t i = begin; i < end; ++i) {
        const AnimationState& s = *m_blending[i];
        for (const AnimationState::Binding& b : s.m_bindings) {
            Slot& slot = m_slots[static_cast<std::size_t>(b.slot)];
            if (!b.track->positions.empty()) slot.sumPosition += s.weight;
            if (!b.track->rotations.empty()) slot.sumRotation += s.weight;
        }
        for (const AnimationState::FieldBinding& b : s.m_fieldBindings)
            m_fieldSlots[static_cast<std::size_t>(b.slot)].sum += s.weight;
    }
    for (std::size_t i = begin; i < end; ++i) {
        const AnimationState& s = *m_blending[i];
        const float t = AnimationClip::wrapTime(s.time, s.length(), s.effectiveWrapMode());
        for (const AnimationState::Binding& b : s.m_bindings) {
            Slot& slot = m_slots[static_cast<std::size_t>(b.slot)];
            if (!b.track->positions.empty()) {
                // Two states of weight 1 under a layer that left 0.5 get 1 * 0.5 / 2 = 0.25 each.
                // A lone weight of 0.3 is divided by 1, so a weak layer is not scaled up.
                const float k = s.weight * slot.leftPosition / std::max(1.0f, slot.sumPosition);
                slot.accPosition += b.track->positionAt(t) * k;
            }
            if (!b.track->rotations.empty()) {
                float k = s.weight * slot.leftRotation / std::max(1.0f, slot.sumRotation);
                Quaternion q = b.track->rotationAt(t);
                // For the first rotation the sum is still 0, so the dot product is 0 and the sign
                // stays.
                if (Quaternion::dot(slot.accRotation, q) < 0.0f) k *= -1.0f;
                Quaternion& a = slot.accRotation;
                a = {a.x + q.x * k, a.y + q.y * k, a.z + q.z * k, a.w + q.w * k};
            }
        }
        for (const AnimationState::FieldBinding& b : s.m_fieldBindings) {
            FieldSlot& slot = m_fieldSlots[static_cast<std::size_t>(b.slot)];
            slot.acc += b.track->valueAt(t) * s.weight * slot.left / std::max(1.0f, slot.sum);
        }
    }
    // A pass of its own, as the states of a layer must all see the same left weight. Where several
    // bindings share a slot, the first takes off the sum and sets it to 0, so the others multiply
    // by 1 - 0 and change nothing.
    for (std::size_t i = begin; i < end; ++i) {
        for (const AnimationState::Binding& b : m_blending[i]->m_bindings) {
            Slot& slot = m_slots[static_cast<std::size_t>(b.slot)];
            slot.leftPosition *= 1.0f - std::min(1.0f, slot.sumPosition);
            slot.leftRotation *= 1.0f - std::min(1.0f, slot.sumRotation);
            slot.sumPosition = slot.sumRotation = 0.0f;
        }
        for (const AnimationState::FieldBinding& b : m_blending[i]->m_fieldBindings) {
            FieldSlot& slot = m_fieldSlots[static_cast<std::size_t>(b.slot)];
            slot.left *= 1.0f - std::min(1.0f, slot.sum);
            slot.sum = 0.0f;
        }
    }
}

}  // namespace stin
