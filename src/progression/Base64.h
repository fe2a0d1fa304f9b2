#pragma once
// Base64 with the standard alphabet and "=" padding, without line breaks (RFC 4648, section 4).
#include <optional>
#include <string>
#include <string_view>

namespace stin::Base64 {

std::string encode(std::string_view bytes);
// Empty when the text is not Base64: a length that is not a multiple of 4, a character
// outside the alphabet, or padding anywhere but at the end.
std::optional<std::string> decode(std::string_view text);

}  // namespace stin::Base64
