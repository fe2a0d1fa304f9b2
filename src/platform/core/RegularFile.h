#pragma once
// Reading a whole file the game was pointed at or keeps for itself: regular files only (a FIFO or
// /dev/zero in its place would block or never end), up to a size.
#include <cstddef>
#include <string>

namespace stin {

struct FileRead {
    enum class Fault { None, Missing, Unreadable, NotRegular, TooLarge };
    Fault fault = Fault::None;
    std::string reason;  // the system's words, for Unreadable
    explicit operator bool() const { return fault == Fault::None; }
};

// Missing is a path to nothing (no file, or no folder on the way). A file that shrinks while it is
// read gives what was there.
FileRead readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out);

}  // namespace stin
