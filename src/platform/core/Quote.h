#pragma once
// Names from files and the command line go into one-line messages: control characters in them are
// written as escapes, so a name cannot break the line or drive the terminal.
#include <string>
#include <string_view>

namespace stin {

// The text with \n, \t, \r, \\, \" and other control bytes as \xHH.
std::string printable(std::string_view text);
// printable(text) in double quotes.
std::string quote(std::string_view text);

}  // namespace stin
