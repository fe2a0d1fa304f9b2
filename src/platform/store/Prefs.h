#pragma once
// Game code's access to the progress store of the current world: Prefs::getInt("gold").
// A missing key, or one that holds another type, reads 0, 0.0 or "". Writes are seen by the next
// read at once and are saved when the frame ends.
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

}  // namespace stin::Prefs
