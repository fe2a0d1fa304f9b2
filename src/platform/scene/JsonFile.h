#pragma once
// Reading the game's JSON files (scenes, prefabs, scenarios, the build list, settings, sound recipes)
// within limits that keep a broken or hostile file from hanging or exhausting the game.
#include <cstddef>
#include <string>

#include "platform/core/Status.h"
#include "platform/scene/FieldJson.h"

namespace stin {

// Regular files only (a FIFO or /dev/zero would block or never end), at most this many bytes.
constexpr std::size_t kMaxJsonFileBytes = 32u << 20;
// Arrays and objects nest at most this deep: the code that walks a document recurses.
constexpr int kMaxJsonDepth = 128;

// On a fault, one message naming the file and the place: line and column for a syntax error, the
// JSON path for a number out of range or nesting too deep.
Status readJsonFile(const std::string& path, Json& out);
// The two halves of it, for a loader that looks at the text before it parses it.
Status readJsonText(const std::string& path, std::string& text);
Status parseJsonText(const std::string& text, const std::string& path, Json& out);

}  // namespace stin
