/*
 * Packs integers into a tagged byte block and stores it as Base64 text; reading reverses this and
 * checks text, length and tag before it builds the array.
 */
#include "progression/PlayerPrefsX.h"

#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "progression/Base64.h"

namespace stin {

static_assert(sizeof(int) == 4, "array elements are 32-bit");

bool PlayerPrefsX::SetIntArray(std::string_view key, std::span<const int> values) {
    std::string block;
    block.reserve(1 + 4 * values.size());
    block += static_cast<char>(ArrayType::Int32);
    for (int v : values) {
        const auto u = static_cast<std::uint32_t>(v);
        // Lowest byte first: 258 becomes 02 01 00 00.
        for (int shift = 0; shift < 32; shift += 8) block += static_cast<char>(u >> shift & 0xff);
    }
    Prefs::setString(key, Base64::encode(block));
    return true;
}

std::vector<int> PlayerPrefsX::GetIntArray(std::string_view key) {
    if (!Prefs::hasKey(key)) return {};
    // Text that is not Base64 at all is as corrupt as a block of the wrong length.
    const std::optional<std::string> block = Base64::decode(Prefs::getString(key));
    // The bytes after the tag must form whole elements, so 17 integers make 69 bytes. The empty
    // case is tested first because size() is unsigned and 0 - 1 would wrap.
    if (!block || block->empty() || (block->size() - 1) % 4 != 0) {
        Log::error("Corrupt preference file for " + std::string(key));
        return {};
    }
    if (static_cast<unsigned char>((*block)[0]) != static_cast<unsigned char>(ArrayType::Int32)) {
        Log::error(std::string(key) + " is not a " + "Int32" + " array");
        return {};
    }
    std::vector<int> values((block->size() - 1) / 4);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint32_t u = 0;
        // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over
        // the higher bytes.
        for (std::size_t b = 0; b < 4; ++b) u |= std::uint32_t{static_cast<unsigned char>((*block)[1 + 4 * i + b])} << (8 * b);
        values[i] = static_cast<int>(u);
    }
    return values;
}

}  // namespace stin
