#pragma once
// Plain binary records in this machine's byte order, for the cache files the game writes for itself.
// The reader never reads past its end: a short or garbled record reads as failed, not as a crash.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace stin {

class ByteWriter {
public:
    template <class T>
        requires std::is_arithmetic_v<T>
    void put(T v) {
        bytes(&v, sizeof v);
    }
    // Out of line: inlined into a caller's puts, GCC 12 at -O3 loses track of the vector's size and warns
    // of an overflow that cannot happen (-Wstringop-overflow).
    void bytes(const void* data, std::size_t size);
    void text(std::string_view s) {
        put(static_cast<std::uint32_t>(s.size()));
        bytes(s.data(), s.size());
    }
    const std::vector<unsigned char>& data() const { return m_out; }

private:
    std::vector<unsigned char> m_out;
};

class ByteReader {
public:
    ByteReader(const unsigned char* data, std::size_t size) : m_at(data), m_left(size) {}
    explicit ByteReader(const std::vector<unsigned char>& data) : ByteReader(data.data(), data.size()) {}

    template <class T>
        requires std::is_arithmetic_v<T>
    bool get(T& v) {
        return bytes(&v, sizeof v);
    }
    bool bytes(void* out, std::size_t size) {
        if (!m_ok || size > m_left) return m_ok = false;
        std::memcpy(out, m_at, size);
        m_at += size;
        m_left -= size;
        return true;
    }
    bool text(std::string& s) {
        std::uint32_t n = 0;
        if (!get(n) || n > m_left) return m_ok = false;
        s.assign(reinterpret_cast<const char*>(m_at), n);
        m_at += n;
        m_left -= n;
        return true;
    }
    // A count of records of at least `recordBytes` each: one larger than what is left cannot be true,
    // and would have the caller reserve memory for nothing.
    bool count(std::uint32_t& n, std::size_t recordBytes) {
        if (!get(n) || static_cast<std::uint64_t>(n) * recordBytes > m_left) return m_ok = false;
        return true;
    }
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_ok && m_left == 0; }

private:
    const unsigned char* m_at;
    std::size_t m_left;
    bool m_ok = true;
};

}  // namespace stin
