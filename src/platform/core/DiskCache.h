#pragma once
// What the game works out from its content and keeps between runs to save the time: the navigation
// meshes of scenes and the clip libraries read into memory. Each entry is one file holding the key of
// the inputs it was made from (a hash), so a change to the inputs makes it again. Off until a folder
// is set: the game sets $XDG_CACHE_HOME/stin or its --cache folder; tests and tools set their own, so
// nothing writes into a user's folder by accident.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stin::DiskCache {

// The folder; empty keeps nothing.
const std::string& dir();
void setDir(std::string dir);
// $XDG_CACHE_HOME/stin, or ~/.cache/stin.
std::string defaultDir();

// The entry `name` made from inputs whose hash is `key`, into `payload`. False when there is none to
// use: missing (said nowhere), or out of date or damaged, which logs one line naming `what` is made
// again ("Navigation mesh of scene \"x\"").
bool read(std::string_view name, std::uint64_t key, std::string_view what, std::vector<unsigned char>& payload);
// Replaces the entry whole or not at all: another game reading it at the same moment, or a kill in
// the middle, never sees half a file. A folder that cannot be written is said once per run.
void write(std::string_view name, std::uint64_t key, const std::vector<unsigned char>& payload);

// The file an entry lives in (for tests and tools).
std::string fileOf(std::string_view name);

}  // namespace stin::DiskCache
