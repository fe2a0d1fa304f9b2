#pragma once
// One clip of a clip library: its name, length, default wrap mode and the keyframes of the bones it
// moves. Clips are read from content/clips (ClipLibrary) and shared by every player that uses them.
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"

namespace stin {

// What playback does at the end of a clip. Default: the clip's own mode.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

struct PositionKey {
    float time;
    Vector3 value;  // local position
};

struct RotationKey {
    float time;
    Quaternion value;  // local rotation
};

// The keyframes of one bone, each channel sorted by time; a channel without keys is not animated.
struct BoneTrack {
    std::string bone;
    std::vector<PositionKey> positions;
    std::vector<RotationKey> rotations;

    // Interpolated linearly between the keys around t (rotations normalised), held beyond the ends.
    Vector3 positionAt(float t) const;
    Quaternion rotationAt(float t) const;
};

struct FloatKey {
    float time;
    float value;
};

// The keyframes of one number field of a component on the object that plays the clip, such as a
// camera's field of view ("Camera" and "fieldOfView"), sorted by time.
struct FieldTrack {
    std::string component;
    std::string field;
    std::vector<FloatKey> keys;

    float valueAt(float t) const;  // linear between the keys around t, held beyond the ends
};

class AnimationClip {
public:
    std::string name;
    float length = 0.0f;  // seconds
    WrapMode wrapMode = WrapMode::Once;
    std::vector<BoneTrack> bones;
    std::vector<FieldTrack> fields;

    // The point of the clip, in [0, length], that a playback time shows under a wrap mode (Once and
    // ClampForever hold the ends).
    static float wrapTime(float time, float length, WrapMode mode);
};

}  // namespace stin
