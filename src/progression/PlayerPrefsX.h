#pragma once
// Integer arrays in the progress store, as one string value each: the Base64 text of a block of one
// type tag byte followed by the elements, each signed 32-bit little-endian whatever the host.
#include <span>
#include <string_view>
#include <vector>

namespace stin {

class PlayerPrefsX {
public:
    // The block's tag; the game stores only Int32 arrays.
    enum class ArrayType { Float = 0, Int32 = 1, Bool = 2, String = 3, Vector2 = 4, Vector3 = 5, Quaternion = 6, Color = 7 };

    static bool SetIntArray(std::string_view key, std::span<const int> values);
    // Empty when the key is missing; empty with an error log line when the value is not an Int32 array.
    static std::vector<int> GetIntArray(std::string_view key);
};

}  // namespace stin
