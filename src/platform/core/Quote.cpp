/*
 * Rewrites text byte by byte into a form that stays on one line.
 */
#include "platform/core/Quote.h"

namespace stin {

std::string printable(std::string_view text) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, because a byte above 0x7f could be negative as a char and pass for a control
        // character; UTF-8 text goes through unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (c == '\\') out += "\\\\";
        else if (c == '"') out += "\\\"";
        else if (u < 0x20 || u == 0x7f) out += {'\\', 'x', kHex[u >> 4], kHex[u & 15]};
        else out += c;
    }
    return out;
}

std::string quote(std::string_view text) { return '"' + printable(text) + '"'; }

}  // namespace stin
