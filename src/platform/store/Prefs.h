#pragma once
// Game code's access to the progress store of the current world: Prefs::getInt("gold").
// A missing key, or one that holds another type, reads 0, 0.0 or "". Writes are seen by the next
// read at once and are saved when the frame ends.
#include <cstdint>
#include <string>
#include <string_view>

namespace stin::Prefs {

bool hasKey(std::string_view key);
int getInt(std::string_view key);
float getFloat(std::string_view key);
std::string getString(std::string_view key);
void setInt(std::string_view key, int value);
void setFloat(std::string_view key, float value);
void setString(std::string_view key, std::string value);
void deleteKey(std::string_view key);
void deleteAll();
// False when progress will not be saved (the interface tells the player so).
bool persistent();

// A stored float read every frame (the look sensitivity): looked up again only after a store changed.
class CachedFloat {
public:
    explicit CachedFloat(std::string key) : m_key(std::move(key)) {}
    float get();

private:
    std::string m_key;
    std::uint64_t m_revision = 0;
    float m_value = 0.0f;
};

}  // namespace stin::Prefs
