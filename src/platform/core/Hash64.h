#pragma once
// A fast 64-bit hash of bytes, for cache keys and for telling a damaged cache file from a whole one.
// Each 8-byte word goes through steps that can be undone given the state, so a file that differs from
// another in one word never hashes alike. Not for adversaries: nothing here is secret.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace stin {

class Hash64 {
public:
    Hash64& add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        m_length += size;
        while (size > 0 && m_pendingBytes != 0) {
            take(*p++);
            --size;
        }
        for (; size >= 8; p += 8, size -= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            mix(w);
        }
        while (size-- > 0) take(*p++);
        return *this;
    }
    template <class T>
        requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    Hash64& add(T v) {
        return add(&v, sizeof v);
    }
    // With its length first, so that "ab" + "c" and "a" + "bc" differ.
    Hash64& add(std::string_view text) {
        add(static_cast<std::uint64_t>(text.size()));
        return add(text.data(), text.size());
    }

    std::uint64_t value() const {
        Hash64 last = *this;
        last.mix(last.m_pending ^ (last.m_length << 3));
        std::uint64_t h = last.m_h;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        return h ^ (h >> 33);
    }

private:
    void mix(std::uint64_t w) { m_h = std::rotl(m_h ^ (w * 0x87c37b91114253d5ull), 31) * 0x4cf5ad432745937full; }
    void take(unsigned char byte) {
        m_pending |= static_cast<std::uint64_t>(byte) << (8 * m_pendingBytes);
        if (++m_pendingBytes == 8) {
            mix(m_pending);
            m_pending = 0;
            m_pendingBytes = 0;
        }
    }

    std::uint64_t m_h = 0x9e3779b97f4a7c15ull;
    std::uint64_t m_pending = 0;
    unsigned m_pendingBytes = 0;
    std::uint64_t m_length = 0;
};

}  // namespace stin
