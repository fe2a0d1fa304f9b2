#pragma once
// What the command line names is checked before a window, a sound device or a store opens: a wrong
// name or folder costs one line saying what is missing, not a window that opens and closes again.
#include <string>

namespace stin::launch {

// Each gives "" when all is well, else the reason.

// The content folder (--content, $STIN_CONTENT or the source tree's) and its build list.
std::string checkContent(bool given);
// The scene to start at: a build-list name or a scene file; "" is the first of the build list.
std::string checkScene(const std::string& scene);
// The folder a file is to be written in (--screenshot, --store, --out) exists and takes files.
std::string checkFolderOf(const char* flag, const std::string& file);

}  // namespace stin::launch
