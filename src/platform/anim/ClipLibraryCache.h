#pragma once
// Internal to src/platform/anim: a clip library as it is in memory, in the disk cache, keyed by a hash
// of its file's text. Reading the JSON of the hero's clips is most of the time a level takes to load;
// reading this back is a copy.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/anim/ClipLibrary.h"

namespace stin {

// The key of a library file with this text.
std::uint64_t clipCacheKey(std::string_view text);
std::vector<unsigned char> clipCachePayload(const ClipLibrary& library);
// False, with `out`'s clips left empty, when the payload does not hold a whole library.
bool readClipCachePayload(const std::vector<unsigned char>& payload, ClipLibrary& out);

}  // namespace stin
