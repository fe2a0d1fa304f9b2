/*
 * Flattens a library's clips into one run of bytes for the disk cache and rebuilds clips from such
 * bytes. Nothing in the bytes marks what a value is, so clipCachePayload and readClipCachePayload
 * must handle the same values in the same order; a change to one needs its match in the other and
 * a higher kRevision. Lists are written as a count and then their items.
 */
#include "platform/anim/ClipLibraryCache.h"

#include "platform/core/ByteStream.h"
#include "platform/core/Hash64.h"

namespace stin {

namespace {

// Goes up with every change to what the parse makes of a file, or to the layout below.
constexpr std::uint32_t kRevision = 1;

void put(ByteWriter& out, const Vector3& v) {
    for (float f : {v.x, v.y, v.z}) out.put(f);
}
void put(ByteWriter& out, const Quaternion& q) {
    for (float f : {q.x, q.y, q.z, q.w}) out.put(f);
}
bool get(ByteReader& in, Vector3& v) { return in.get(v.x) && in.get(v.y) && in.get(v.z); }
bool get(ByteReader& in, Quaternion& q) { return in.get(q.x) && in.get(q.y) && in.get(q.z) && in.get(q.w); }

template <class Key>
void putKeys(ByteWriter& out, const std::vector<Key>& keys) {
    out.put(static_cast<std::uint32_t>(keys.size()));
    for (const Key& k : keys) {
        out.put(k.time);
        put(out, k.value);
    }
}
template <class Key>
bool getKeys(ByteReader& in, std::vector<Key>& keys) {
    std::uint32_t n = 0;
    // The smaller kind of key is four floats, a time and a Vector3; a rotation key has five. The
    // count has to pass before resize asks for memory by it.
    if (!in.count(n, sizeof(float) * 4)) return false;
    keys.resize(n);
    for (Key& k : keys)
        if (!in.get(k.time) || !get(in, k.value)) return false;
    return true;
}

}  // namespace

// The revision is part of the hash, so raising it gives the same text a new key.
std::uint64_t clipCacheKey(std::string_view text) {
    return Hash64().add(kRevision).add(std::uint32_t{0x01020304}).add(text).value();
}

std::vector<unsigned char> clipCachePayload(const ClipLibrary& library) {
    ByteWriter out;
    out.put(static_cast<std::uint32_t>(library.clips.size()));
    for (const AnimationClip& c : library.clips) {
        out.text(c.name);
        out.put(c.length);
        out.put(static_cast<std::uint8_t>(c.wrapMode));
        out.put(static_cast<std::uint32_t>(c.bones.size()));
        for (const BoneTrack& b : c.bones) {
            out.text(b.bone);
            putKeys(out, b.positions);
            putKeys(out, b.rotations);
        }
    }
    return out.data();
}

bool readClipCachePayload(const std::vector<unsigned char>& payload, ClipLibrary& out) {
    ByteReader in(payload);
    std::uint32_t clips = 0;
    bool ok = in.count(clips, 13);
    out.clips.resize(ok ? clips : 0);
    for (AnimationClip& c : out.clips) {
        std::uint8_t wrap = 0;
        std::uint32_t bones = 0;
        // Once ok is false nothing more is read; a break in the bone loop below is caught here on
        // the next clip. The wrap byte is checked before the cast to WrapMode.
        ok = ok && in.text(c.name) && in.get(c.length) && in.get(wrap) && wrap <= static_cast<std::uint8_t>(WrapMode::ClampForever) &&
             in.count(bones, 12);
        if (!ok) break;
        c.wrapMode = static_cast<WrapMode>(wrap);
        c.bones.resize(bones);
        for (BoneTrack& b : c.bones)
            if (!(ok = in.text(b.bone) && getKeys(in, b.positions) && getKeys(in, b.rotations))) break;
    }
    // A fault in the last clip is caught here, as are bytes left over after it.
    if (ok && in.atEnd()) return true;
    out.clips.clear();
    return false;
}

}  // namespace stin
