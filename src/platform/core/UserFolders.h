#pragma once
// Where the game keeps its files for the user who plays it, by the XDG base directory rules.
#include <string>

namespace stin::UserFolders {

// $VARIABLE/stin when the variable holds an absolute path (a relative one is invalid and ignored),
// else ~/FALLBACK/stin: of("XDG_DATA_HOME", ".local/share"), of("XDG_CACHE_HOME", ".cache").
std::string of(const char* variable, const char* fallback);

}  // namespace stin::UserFolders
