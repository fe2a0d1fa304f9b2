#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace stin {

// One value of the progress store: a 32-bit integer, a 32-bit float or a string.
using StoreValue = std::variant<int, float, std::string>;

// Every key of a store, sorted; keys compare byte by byte, so "Gold" and "gold" are two keys.
using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

// Changes since the last commit: a value to write, or none to delete the key.
using StoreChanges = std::map<std::string, std::optional<StoreValue>, std::less<>>;

}  // namespace stin
