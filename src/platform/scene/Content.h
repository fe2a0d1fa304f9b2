#pragma once
#include <string>

namespace stin::Content {

// The content folder: --content, else $STIN_CONTENT, else PREFIX/share/stin for a game installed as
// PREFIX/bin/stin, else the source tree's content/.
const std::string& dir();
void setDir(std::string dir);
std::string path(const std::string& relative);

}  // namespace stin::Content
