#pragma once
// What the command line names is checked before a window, a sound device or a store opens: a wrong
// name or folder costs one line saying what is missing, not a window that opens and closes again.
#include <string>

namespace stin::launch {

// Each gives "" when all is well, else the reason.

// The content folder (--content, $STIN_CONTENT or the source tree's) and its build list.
std::string checkContent(bool given);
// The scene to start at: a build-list name or a scene file, read and built once to see that it is a
// scene; "" is the first of the build list.
std::string checkScene(const std::string& scene);
// A file the run will write (--screenshot, --out): its folder exists and the file can be written.
std::string checkOutput(const char* flag, const std::string& file);
// The progress database (--store): its folder exists. A folder or a file that cannot be written is
// allowed: such a store is played with and saves nothing.
std::string checkStore(const std::string& file);

}  // namespace stin::launch
